/*
 * Checks how a velocity profile is stored as raw doubles, 251 samples of 8 bytes making 2008. The
 * encoded bytes are pinned first, then the round trip, then decoding from buffers shorter or
 * longer than a whole profile.
 */
#include "core/modele/fichier_modele.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace sondavel;

class TestFichierModele : public QObject {
    Q_OBJECT

private slots:
    void modeleDeDemarrage();
    void allerRetourBitABit();
    void longueurs_data();
    void longueurs();
};

void TestFichierModele::modeleDeDemarrage() {
    Profils p{};
    InitModeleUsuel(p);
    const auto octets = EncoderModele(p[1]);
    QCOMPARE(octets.size(), std::size_t(2008));
    // Spelling out the bytes fixes their order as well as the value; a change of either fails
    // here.
    const unsigned char attendu[8] = {0xE1, 0x7A, 0x14, 0xAE, 0x47, 0xE1, 0x1A, 0x40};
    for (int i = 0; i < 251; ++i)
        QVERIFY(std::memcmp(octets.data() + 8 * i, attendu, 8) == 0);
}

void TestFichierModele::allerRetourBitABit() {
    Profils p{};
    InitModeleUsuel(p);
    // The check below compares bytes because NaN is unequal to itself and -0.0 == 0.0, which would
    // hide a lost sign.
    VelocityProfile bizarre = p[0];
    bizarre[3] = -0.0;
    bizarre[4] = std::numeric_limits<double>::quiet_NaN();
    bizarre[5] = std::numeric_limits<double>::denorm_min();
    bizarre[6] = -std::numeric_limits<double>::infinity();
    bizarre[7] = 1e308;
    const auto octets = EncoderModele(bizarre);
    const VelocityProfile relu = DecoderModele(octets.data(), octets.size());
    QVERIFY(std::memcmp(relu.data(), bizarre.data(), sizeof relu) == 0);
}

void TestFichierModele::longueurs_data() {
    QTest::addColumn<int>("taille");
    QTest::addColumn<int>("dernierLu"); // last sample taken from the file, -1: none
    QTest::newRow("vide") << 0 << -1;
    QTest::newRow("7 octets") << 7 << -1;
    QTest::newRow("1000 octets") << 1000 << 124;
    QTest::newRow("1001 octets, valeur partielle ignoree") << 1001 << 124;
    QTest::newRow("2007 octets") << 2007 << 249;
    QTest::newRow("2008 octets") << 2008 << 250;
    QTest::newRow("2009 octets, surplus ignore") << 2009 << 250;
    QTest::newRow("4096 octets") << 4096 << 250;
}

void TestFichierModele::longueurs() {
    QFETCH(int, taille);
    QFETCH(int, dernierLu);
    // Sample i of the source holds 100 + i; bytes past 2008 hold garbage.
    VelocityProfile source{};
    for (int i = 0; i < 251; ++i)
        source[i] = 100 + i;
    auto octets = EncoderModele(source);
    // The buffer never shrinks below 2008 bytes, so with a short taille real samples still lie
    // past the stated length, and a decoder reading them would be caught.
    octets.resize(std::max<std::size_t>(taille, octets.size()), 0xFF);
    const VelocityProfile p = DecoderModele(octets.data(), taille);
    for (int i = 0; i < 251; ++i) {
        // 1000 bytes hold 125 whole values, so samples 125 to 250 repeat sample 124, which is 224;
        // without one whole value all are zero.
        const double attendu = dernierLu < 0 ? 0.0 : 100 + std::min(i, dernierLu);
        QCOMPARE(p[i], attendu);
    }
}

QTEST_APPLESS_MAIN(TestFichierModele)
#include "tst_fichier_modele.moc"
