#pragma once
// SHA-256 through OpenSSL's libcrypto. It uses the processor's SHA
// instructions where there are any, which makes the checksums of a large
// project (megabytes on every save and open) several times faster than a
// portable implementation.

#include <QByteArray>
#include <QByteArrayView>

#include <initializer_list>
#include <optional>

class QIODevice;

namespace kvsha256 {

// The SHA-256 of the parts one after another, as 32 bytes.
QByteArray Hash(std::initializer_list<QByteArrayView> parts);

// The same in lower-case hex.
QByteArray Hex(std::initializer_list<QByteArrayView> parts);

// The SHA-256 of what `device` reads from where it stands to its end, in
// lower-case hex, read in parts; nothing when it is not open for reading
// or a read fails.
std::optional<QByteArray> Hex(QIODevice& device);

} // namespace kvsha256
