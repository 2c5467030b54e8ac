#include "platform/KvSha256.h"

#include "platform/KvError.h"

#include <openssl/evp.h>

#include <memory>

namespace kvsha256 {

QByteArray Hash(std::initializer_list<QByteArrayView> parts)
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) == 1;
    for (const QByteArrayView p : parts)
        ok = ok && EVP_DigestUpdate(ctx.get(), p.data(), static_cast<std::size_t>(p.size())) == 1;
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int length = 0;
    ok = ok && EVP_DigestFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) == 1
         && length == 32;
    if (!ok)
        throw EKolvanti("SHA-256 konnte nicht berechnet werden (libcrypto)");
    return digest;
}

QByteArray Hex(std::initializer_list<QByteArrayView> parts)
{
    return Hash(parts).toHex();
}

} // namespace kvsha256
