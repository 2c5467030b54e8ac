#include "platform/KvSha256.h"
#include "tests/foundation/TestSupport.h"

#include <QBuffer>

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

// A device is hashed from where it stands to its end, in parts of its
// reads; one that is not readable gives nothing.
TEST(Sha256, ADeviceIsHashedFromItsPositionToItsEnd)
{
    QByteArray daten = QByteArray("xyz") + QByteArray(3000000, 'a');
    QBuffer puffer(&daten);
    ASSERT_TRUE(puffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(puffer.seek(3));
    // three million 'a' (Python's hashlib), more than one read
    EXPECT_EQ(kvsha256::Hex(puffer), QByteArray("2a152c894398719c0570f83fac34ac03a0f6e8e474b995c2403aa5434f7b9dd4"));
    EXPECT_TRUE(puffer.atEnd());
    QByteArray abc("abc");
    QBuffer kurz(&abc);
    ASSERT_TRUE(kurz.open(QIODevice::ReadOnly));
    EXPECT_EQ(kvsha256::Hex(kurz), QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QBuffer zu;  // not open: not readable
    EXPECT_EQ(kvsha256::Hex(zu), std::nullopt);
}
