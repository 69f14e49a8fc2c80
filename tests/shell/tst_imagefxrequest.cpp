/*
 * Checks how an image request id such as "Desaturate(a/b)" is taken apart into a command and a
 * list of arguments, and how its picture argument becomes a path under ":/". The data functions
 * list inputs with their expected results, and Qt Test runs the function of the matching name once
 * for each row.
 */
#include "shell/images/ImageFxRequest.h"

#include <QTest>

class tst_ImageFxRequest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsing_data();
    void parsing();
    void resourcePath_data();
    void resourcePath();
};

void tst_ImageFxRequest::parsing_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<int>>("numbers"); // of arguments 1...

    QTest::newRow("overlay") << "OverlayFromRGBAVector(RadialBalanceMeter,223,223,0,255)"
                             << "OverlayFromRGBAVector" << true
                             << QStringList {"RadialBalanceMeter", "223", "223", "0", "255"}
                             << QList<int> {223, 223, 0, 255};
    // A dropped empty piece would move 5, 6 and 7 one place to the left, so it stays as an empty
    // text and reads as the number 0.
    QTest::newRow("empty piece keeps its place")
        << "OverlayFromRGBA(p,,5,6,7)"
        << "OverlayFromRGBA" << true << QStringList {"p", "", "5", "6", "7"} << QList<int> {0, 5, 6, 7};
    // Only whole decimal numbers count: 1e3 and 0x10 read as 0, while a minus sign is allowed.
    QTest::newRow("no integer counts 0") << "ColorFromRGBA(p,abc,1e3,-5,0x10)"
                                         << "ColorFromRGBA" << true << QStringList {"p", "abc", "1e3", "-5", "0x10"}
                                         << QList<int> {0, 0, -5, 0};
    QTest::newRow("missing numbers read 0")
        << "OverlayFromRGBA(p,1)"
        << "OverlayFromRGBA" << true << QStringList {"p", "1"} << QList<int> {1, 0, 0, 0};
    // The first closing bracket ends the list; the x(y) after it is dropped.
    QTest::newRow("text after the list") << "Desaturate(a/b)x(y)"
                                         << "Desaturate" << true << QStringList {"a/b"} << QList<int> {0};
    QTest::newRow("no list") << "Blur"
                             << "Blur" << false << QStringList() << QList<int> {0};
    // Without a closing bracket after the opening one there is no list, but the command is still
    // the text before the opening bracket, which is why the next row gives "Desaturate)a".
    QTest::newRow("unclosed") << "Desaturate(a"
                              << "Desaturate" << false << QStringList() << QList<int> {0};
    QTest::newRow("closed before opened") << "Desaturate)a("
                                          << "Desaturate)a" << false << QStringList() << QList<int> {0};
    // Empty brackets give one empty argument, so the count is 1; without a list it is 0.
    QTest::newRow("empty list") << "Desaturate()"
                                << "Desaturate" << true << QStringList {""} << QList<int> {0};
    QTest::newRow("empty id") << ""
                              << "" << false << QStringList() << QList<int> {0};
}

void tst_ImageFxRequest::parsing()
{
    QFETCH(QString, id);
    QFETCH(QString, command);
    QFETCH(bool, hasList);
    QFETCH(QStringList, arguments);
    QFETCH(QList<int>, numbers);
    const cImageFxRequest request(id);
    QCOMPARE(request.Command(), command);
    QCOMPARE(request.HasArgumentList(), hasList);
    QCOMPARE(request.ArgumentCount(), int(arguments.size()));
    for (int i = 0; i < arguments.size(); ++i)
        QCOMPARE(request.Argument(i), arguments.at(i));
    // An index on either side of the list gives an empty text. QCOMPARE treats null and empty
    // texts as equal, so only the count tells a missing argument from an empty one.
    QCOMPARE(request.Argument(int(arguments.size())), QString());
    QCOMPARE(request.Argument(-1), QString());
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(request.Number(i + 1), numbers.at(i));
}

void tst_ImageFxRequest::resourcePath_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("path"); // empty: refused
    QTest::newRow("name") << "RadialBalanceMeter"
                          << ":/RadialBalanceMeter";
    QTest::newRow("folder") << "images/Knob"
                            << ":/images/Knob";
    QTest::newRow("leading slash stays inside") << "/images/Knob"
                                                << ":/images/Knob";
    QTest::newRow("dot segment") << "images/./Knob"
                                 << ":/images/Knob";
    QTest::newRow("parent") << "../etc/passwd"
                            << "";
    QTest::newRow("parent inside") << "images/../../etc/passwd"
                                   << "";
    QTest::newRow("file scheme") << "file:///etc/passwd"
                                 << "";
    // Refused although images/Knob itself is accepted: the picture has to be a plain path without
    // a scheme.
    QTest::newRow("qrc scheme") << "qrc:/images/Knob"
                                << "";
    QTest::newRow("drive") << "C:/Windows/win.ini"
                           << "";
    QTest::newRow("backslash") << "images\\..\\x"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_ImageFxRequest::resourcePath()
{
    QFETCH(QString, picture);
    QFETCH(QString, path);
    // The picture is passed as the only argument, so a row must not hold a comma or a closing
    // bracket, which would cut it short.
    QCOMPARE(cImageFxRequest("Desaturate(" + picture + ")").ResourcePath(), path);
}

QTEST_GUILESS_MAIN(tst_ImageFxRequest)
#include "tst_imagefxrequest.moc"
