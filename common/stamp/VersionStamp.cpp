// The file-version stamp of a deliverable. FileVersionText finds the marker
// in the file's bytes and reads major.minor.release.build after it.
extern "C" {
__attribute__((visibility("hidden"))) extern const char kv_file_version_stamp[];
__attribute__((used)) const char kv_file_version_stamp[] = "@(#)KOLVANTI-FILEVERSION " KV_VERSION_TEXT "\n";
}
