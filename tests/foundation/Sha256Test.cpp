#include "platform/KvSha256.h"
#include "tests/foundation/TestSupport.h"

// Test vectors of FIPS 180-2 (appendix B) and of NIST's examples.
TEST(Sha256, KnownVectors)
{
    struct Fall {
        QByteArray eingabe;
        const char* hex;
    };
    const Fall faelle[] = {
        {QByteArray(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {QByteArray("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(kvsha256::Hex({f.eingabe}), QByteArray(f.hex)) << f.eingabe.left(20).constData();
        EXPECT_EQ(kvsha256::Hash({f.eingabe}).toHex(), QByteArray(f.hex));
    }
}

TEST(Sha256, PartsHashAsTheirJoinedBytes)
{
    const QByteArray ganz("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq");
    const QByteArrayView v(ganz);
    EXPECT_EQ(kvsha256::Hex({v.first(3), QByteArrayView(), v.sliced(3, 50), v.sliced(53)}),
              QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"));
}
