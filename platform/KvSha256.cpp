/*
 * Computes SHA-256 digests by feeding bytes through a libcrypto context that lives for one call.
 * The in-memory forms meet in Hash, while the device form streams its chunks into the same helper
 * class. A libcrypto failure raises EKolvanti; a device that cannot be read gives an empty
 * optional instead.
 */
#include "platform/KvSha256.h"

#include "platform/KvError.h"

#include <QIODevice>

#include <openssl/evp.h>

#include <memory>

namespace kvsha256 {

namespace {

// One digest of libcrypto; a call that fails raises EKolvanti.
class TDigest {
public:
    TDigest() : ctx_(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        Pruefen(ctx_ && EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr) == 1);
    }
    void Add(const char* data, std::size_t size) { Pruefen(EVP_DigestUpdate(ctx_.get(), data, size) == 1); }
    // Finalises the context, so it is called once, after the last Add.
    QByteArray Ende()
    {
        QByteArray digest(32, Qt::Uninitialized);
        unsigned int length = 0;
        Pruefen(EVP_DigestFinal_ex(ctx_.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) == 1
                && length == 32);
        return digest;
    }

private:
    static void Pruefen(bool ok)
    {
        if (!ok)
            throw EKolvanti("SHA-256 konnte nicht berechnet werden (libcrypto)");
    }
    // Freed even when the constructor throws, because the member is already complete by then.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx_;
};

} // namespace

QByteArray Hash(std::initializer_list<QByteArrayView> parts)
{
    TDigest d;
    for (const QByteArrayView p : parts)
        d.Add(p.data(), static_cast<std::size_t>(p.size()));
    return d.Ende();
}

QByteArray Hex(std::initializer_list<QByteArrayView> parts)
{
    return Hash(parts).toHex();
}

std::optional<QByteArray> Hex(QIODevice& device)
{
    if (!device.isReadable())
        return std::nullopt;
    TDigest d;
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    while (!device.atEnd()) {
        const qint64 n = device.read(puffer.data(), puffer.size());
        if (n < 0)
            return std::nullopt;
        // A device may deliver 0 bytes without reporting its end; without this break the loop
        // could spin forever.
        if (n == 0)
            break;
        d.Add(puffer.constData(), static_cast<std::size_t>(n));
    }
    return d.Ende().toHex();
}

} // namespace kvsha256
