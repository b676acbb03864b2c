/*
 * Checks the wording CopiedFile builds for a file: the sentence-cased type description, the
 * description found for a path, and the line joining size and type. The size is passed in and the
 * test creates no files, so the results rest on the path text alone.
 */
#include "UI/CopiedFile.h"

#include <QLocale>
#include <QTest>

// Lets the expected column tell "no description" apart from an empty string.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestCopiedFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The decimal point in "1.5 MB" depends on the default locale, so it is fixed before the tests
    // run.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void sentenceCase_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");
        QTest::addRow("words of a name") << "Portable Network Graphics image"
                                         << "Portable network graphics image";
        QTest::addRow("acronym first") << "PDF document"
                                       << "PDF document";
        // Later words lose their capital only when they look like ordinary words: "Word" becomes
        // "word", while "DOCX" keeps its capitals.
        QTest::addRow("acronym later") << "Microsoft Word DOCX Document"
                                       << "Microsoft word DOCX document";
        QTest::addRow("inner capital") << "Apple iWork Keynote file"
                                       << "Apple iWork keynote file";
        QTest::addRow("digit after the first letter") << "Ogg Vorbis audio in MP3 Form"
                                                      << "Ogg vorbis audio in MP3 form";
        // The word starts with a bracket rather than a letter and is left whole, its inner capital
        // too.
        QTest::addRow("sign after the first letter") << "Tar Archive (Gzip-Compressed)"
                                                     << "Tar archive (Gzip-Compressed)";
        QTest::addRow("a single capital letter is lowered") << "Disk Image A"
                                                            << "Disk image a";
        // The first word only has its first letter raised, so "mIXED" becomes "MIXED", not
        // "Mixed".
        QTest::addRow("first word keeps its case, first letter raised") << "mIXED Case"
                                                                        << "MIXED case";
        QTest::addRow("runs of spaces close up") << "  plain   Text  "
                                                 << "Plain text";
        QTest::addRow("accented capital") << "Fichier Élément"
                                          << "Fichier élément";
    }
    void sentenceCase()
    {
        QFETCH(QString, description);
        QFETCH(QString, expected);
        QCOMPARE(CopiedFile::sentenceCased(description), expected);
    }

    void kindDescription_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<QString>>("expected");
        // The upper-case extension shows that letter case doesn't matter when the type is looked
        // up.
        QTest::addRow("a PDF") << "/tmp/Report.PDF" << std::optional<QString>("PDF document");
        QTest::addRow("no extension") << "/tmp/Makefile" << std::optional<QString>();
        QTest::addRow("an unknown extension")
            << "/tmp/a.sorrelwick-unknown" << std::optional<QString>();
    }
    void kindDescription()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(CopiedFile {path}.kindDescription(), expected);
    }

    void sizeLine()
    {
        // Sizes use decimal units: 1,500,000 bytes is 1.5 MB, where units of 1,024 would give
        // about 1.43.
        QCOMPARE(
            CopiedFile {"/tmp/a.pdf"}.sizeLine(1'500'000), QStringLiteral("1.5 MB · PDF document"));
        // Without a known type the separator is dropped as well, leaving the size alone.
        QCOMPARE(CopiedFile {"/tmp/a"}.sizeLine(0), QStringLiteral("0 bytes"));
    }
};

QTEST_GUILESS_MAIN(TestCopiedFile)
#include "tst_copiedfile.moc"
