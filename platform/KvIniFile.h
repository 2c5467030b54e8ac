#pragma once
// An INI file held in memory, line by line.
//
// - Section and key names match without regard to case; of duplicate
//   sections or keys the first one is read and written.
// - The value is everything after the first "=" of a line, exactly as it
//   stands (no trimming); key names are trimmed.
// - A rewrite keeps every line it did not change, in its order: comments,
//   blank lines, duplicates and lines without "=" included. A new key goes
//   after the last non-blank line of its section, a new section to the end.
// - CR or LF in a written value (or key name) become blanks, so no value can
//   start a new line or section.
// - Lines end with CR LF when written; LF alone is read as well.
// - Nothing reaches the disk until UpdateFile(), which replaces the file
//   atomically. The destructor never writes.
//
// Read and write operations mirror the classic INI-file interface so that
// TLoadSaveIni and the translation file can build on it.

#include "platform/KvText.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <cstddef>
#include <vector>

enum class KvTextEncoding {
    Cp1252, // the project text file
    Utf8,   // "Translate.ini" and other files of our own (a BOM is skipped)
};

class KvIniFile {
public:
    // Loads the file when it exists; a missing file gives an empty one
    // (UpdateFile then creates it). A file that exists but cannot be read,
    // or is larger than MaxFileSize, raises EInOutError: it is never taken
    // for an empty one.
    explicit KvIniFile(const QString& fileName, KvTextEncoding encoding = KvTextEncoding::Cp1252);
    // Takes its lines from `content` instead of the disk; UpdateFile still
    // writes to fileName.
    KvIniFile(const QString& fileName, KvTextEncoding encoding, const QByteArray& content);
    virtual ~KvIniFile();

    KvIniFile(const KvIniFile&) = delete;
    KvIniFile& operator=(const KvIniFile&) = delete;

    const QString& FileName() const { return fileName_; }
    KvTextEncoding Encoding() const { return encoding_; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    void WriteString(const QString& section, const QString& ident, const QString& value);

    // Decimal (optionally signed) or hexadecimal ("$1F", "0x1F"); any other
    // text, or a number beyond 32 bits, gives the default.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& ident, int value);
    // For values a complete file always has: a missing key or a text that
    // is not such an integer raises EKolvanti naming the section and key.
    int ReadRequiredInteger(const QString& section, const QString& ident) const;
    // Raises EKolvanti naming the section when the file lacks it.
    void RequireSection(const QString& section) const;
    // Raises EKolvanti naming the section when the file has it: a section
    // beyond a count means that the count is damaged.
    void RefuseSection(const QString& section) const;

    // Any integer other than 0 is true; writes "1" and "0".
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& ident, bool value);

    // Floats in the general format with a decimal point; a text that is not
    // such a number gives the default. TLoadSaveIni replaces both with the
    // decimal-comma notation of the project file.
    virtual double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;
    virtual void WriteFloat(const QString& section, const QString& ident, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // Key names of a section in file order (first occurrences only).
    QStringList ReadSection(const QString& section) const;
    // Section names in file order (first occurrences only).
    QStringList ReadSections() const;
    // "key=value" of every key line of the section, in file order.
    QStringList ReadSectionValues(const QString& section) const;

    // Removes the first section of that name with all its lines.
    void EraseSection(const QString& section);
    // Removes the first line of that key in the section.
    void DeleteKey(const QString& section, const QString& ident);

    // When set, a section that a write appends to the file gets an empty line
    // before it, as the project text file has before each section.
    void SetLeerzeileVorNeuerSektion(bool Value) { leerzeileVorNeuerSektion_ = Value; }

    // Writes all lines back (atomic replace, synced to disk). Raises
    // EInOutError when the file cannot be written; the file then keeps its
    // previous content.
    void UpdateFile();
    // The bytes UpdateFile would write.
    QByteArray Bytes() const;

    // Larger files are refused as damaged.
    static constexpr qint64 MaxFileSize = qint64(256) << 20;
    // Whether anything changed since loading or the last UpdateFile.
    bool Modified() const { return modified_; }

    // The file's lines as they would be written.
    QStringList Lines() const;

private:
    // A key or section name by its case-folded hash and the index of its line
    // or section; kept sorted by hash, then index, so that of duplicates the
    // first one is found first.
    struct NameRef {
        std::size_t hash;
        int index;
        int gleich = -1; // of a key: where the "=" stands in its line
        bool operator<(const NameRef& o) const { return hash != o.hash ? hash < o.hash : index < o.index; }
    };
    struct Section {
        QString name;   // as written in the header
        QString header; // the header line itself; empty for the preamble
        bool hasHeader = false;
        // Lines read from the file refer to the text in texts_ without a copy
        // of their own; a line written later holds its own text.
        std::vector<QString> lines;
        std::vector<NameRef> keys; // key -> line index, kept up to date
    };

    // Whether the line is a key line, and then its key (trimmed) and where
    // its "=" stands.
    static bool KeyOfLine(const QString& line, QStringView& key, int& gleich);
    static bool KeyOfLine(const QString& line, QStringView& key);
    static QString Clean(const QString& s);

    void Parse(const QByteArray& bytes);
    // The sections of a piece of the text (with the lines before the first
    // header as a section of their own when `vorspann`), keys indexed; the
    // lines refer to `text`, which must outlive them unchanged.
    static std::vector<Section> ParseStueck(const QString& text, bool vorspann);
    void IndexSections();
    static void IndexKeys(Section& s);
    int FindSectionIndex(QStringView name) const;
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    static const NameRef* FindKeyRef(const Section& s, QStringView ident);
    static int FindKey(const Section& s, QStringView ident);
    // The value of the key's first line, or a null view when there is none.
    QStringView Value(const QString& section, const QString& ident) const;

    QString fileName_;
    KvTextEncoding encoding_;
    std::vector<QString> texts_;     // the decoded file, never changed once read
    std::vector<Section> sections_; // [0] holds the lines before the first header
    std::vector<NameRef> sectionIndex_; // name -> section
    // The section found last (several keys are read from one section in
    // turn), or -1; kept only while the sections stay where they are.
    mutable std::atomic<int> letzteSektion_{-1};
    bool modified_ = false;
    bool leerzeileVorNeuerSektion_ = false;
};
