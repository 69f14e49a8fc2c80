/*
 * Tests the plain menu entry, its do-nothing base interface and the scene entry derived from the
 * same interface. Table-driven tests build an entry, then compare its properties with the row or
 * write a property twice and count its notify signal. The rule checked throughout is that a setter
 * signals once for a real change and stays silent when the value is already there.
 */
#include "channels/menus/MenuItem.h"
#include "channels/menus/SceneMenuItem.h"

#include <QSignalSpy>
#include <QTest>

class tst_MenuItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructors_data();
    void constructors();
    void interfaceIsNeutral();
    void settersSignalOnlyOnChange_data();
    void settersSignalOnlyOnChange();
    void swapTextAndSubtextSignalsOnceEach();
    void debugStringFormat_data();
    void debugStringFormat();
    void sceneEntryFields();
};

namespace {
// One value per cMenuItem constructor. A data row can carry only a number, so make() turns it into
// the matching call.
enum eForm { FORM_ALL_WITH_KIND, FORM_ALL, FORM_TEXTS_TYPE_VALUE, FORM_TEXT_VALUE, FORM_PARENT };

// The same letters and numbers go into each form, so a field that differs between rows was left at
// its default by the shorter constructor. The caller's parent owns the result.
cMenuItem* make(int form, QObject* parent)
{
    switch (form) {
    case FORM_ALL_WITH_KIND: return new cMenuItem("T", "S", "I", 3, 4, false, 2, parent);
    case FORM_ALL: return new cMenuItem("T", "S", "I", 3, 4, false, parent);
    case FORM_TEXTS_TYPE_VALUE: return new cMenuItem("T", "S", 3, 4, parent);
    case FORM_TEXT_VALUE: return new cMenuItem("T", 4, parent);
    // FORM_PARENT lands here, which also gives the function a result for a number outside the
    // enum.
    default: return new cMenuItem(parent);
    }
}
} // namespace

void tst_MenuItem::constructors_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("subtext");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("kind");
    QTest::newRow("all with kind") << int(FORM_ALL_WITH_KIND) << "T"
                                   << "S"
                                   << "I" << 3 << 4 << false << 2;
    // Without an explicit kind the entry reports 1. The first row passes 2 to prove that the
    // argument is used.
    QTest::newRow("all") << int(FORM_ALL) << "T"
                         << "S"
                         << "I" << 3 << 4 << false << 1;
    // The forms without an enabled argument produce an enabled entry, and the image stays empty.
    QTest::newRow("texts type value") << int(FORM_TEXTS_TYPE_VALUE) << "T"
                                      << "S"
                                      << "" << 3 << 4 << true << 1;
    QTest::newRow("text value") << int(FORM_TEXT_VALUE) << "T"
                                << ""
                                << "" << 0 << 4 << true << 1;
    // Text and numbers are empty or zero here, but enabled still starts as true.
    QTest::newRow("parent only") << int(FORM_PARENT) << ""
                                 << ""
                                 << "" << 0 << 0 << true << 1;
}

void tst_MenuItem::constructors()
{
    QFETCH(int, form);
    QFETCH(QString, text);
    QFETCH(QString, subtext);
    QFETCH(QString, image);
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    QFETCH(int, kind);
    // Owns the entry made below and deletes it when the row ends, also when a comparison fails and
    // returns early.
    QObject parent;
    cMenuItem* item = make(form, &parent);
    QCOMPARE(item->parent(), &parent);
    QCOMPARE(item->buttonText(), text);
    QCOMPARE(item->subtext(), subtext);
    QCOMPARE(item->imageSource(), image);
    QCOMPARE(item->type(), type);
    QCOMPARE(item->value(), value);
    QCOMPARE(item->enabled(), enabled);
    QCOMPARE(item->itemKind(), kind);
    // None of the constructors takes a selected image or a child object, so both have to start
    // empty in each row.
    QCOMPARE(item->selectedImageSource(), QString());
    QCOMPARE(item->childObject(), nullptr);
}

void tst_MenuItem::interfaceIsNeutral()
{
    // A foreign entry class that overrides nothing.
    iQtMenuItemInterface item;
    QSignalSpy text(&item, &iQtMenuItemInterface::buttonTextChanged);
    // The base setters drop what they are given: the getters below still return the defaults and
    // the spy stays empty.
    item.setButtonText("x");
    item.setValue(3);
    item.swapTextAndSubtext();
    QCOMPARE(item.buttonText(), QString());
    QCOMPARE(item.value(), 0);
    // The one default that is not empty or zero: an entry class that says nothing about it can
    // still be chosen.
    QVERIFY(item.enabled());
    QCOMPARE(item.itemKind(), int(MENU_ITEM_KIND_INTERFACE));
    QCOMPARE(item.debugString(), QString());
    QCOMPARE(text.size(), 0);
}

void tst_MenuItem::settersSignalOnlyOnChange_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("same");
    QTest::addColumn<QVariant>("different");
    // Static because the row stores only a pointer, which the test reads after this function has
    // returned.
    static QObject child;
    QTest::newRow("buttonText") << QByteArray("buttonText") << QVariant("T") << QVariant("t"); // case counts
    QTest::newRow("subtext") << QByteArray("subtext") << QVariant("S") << QVariant("S2");
    QTest::newRow("imageSource") << QByteArray("imageSource") << QVariant("I") << QVariant("J");
    // The constructor used by the test sets no selected image, so the value already there is the
    // empty string.
    QTest::newRow("selectedImageSource") << QByteArray("selectedImageSource") << QVariant("") << QVariant("J");
    QTest::newRow("type") << QByteArray("type") << QVariant(3) << QVariant(5);
    QTest::newRow("value") << QByteArray("value") << QVariant(4) << QVariant(-4);
    QTest::newRow("enabled") << QByteArray("enabled") << QVariant(true) << QVariant(false);
    // The template argument is spelled out so that the null is stored as a QObject pointer, the
    // type the test takes it out as.
    QTest::newRow("childObject") << QByteArray("childObject") << QVariant::fromValue<QObject*>(nullptr)
                                 << QVariant::fromValue<QObject*>(&child);
}

void tst_MenuItem::settersSignalOnlyOnChange()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, same);
    QFETCH(QVariant, different);
    // These arguments must match the "same" column, otherwise the first write would count as a
    // change.
    cMenuItem item("T", "S", "I", 3, 4, true, nullptr);
    const QMetaProperty meta = item.metaObject()->property(item.metaObject()->indexOfProperty(property));
    // The notify signal is looked up from the property, so one test body serves all rows.
    QSignalSpy spy(&item, meta.notifySignal());
    // Calls the C++ setters rather than setProperty(), so the change test in the setter itself is
    // exercised. A property without a branch of its own ends up in setChildObject().
    auto set = [&item, &property](const QVariant& v) {
        if (property == "buttonText")
            item.setButtonText(v.toString());
        else if (property == "subtext")
            item.setSubtext(v.toString());
        else if (property == "imageSource")
            item.setImageSource(v.toString());
        else if (property == "selectedImageSource")
            item.setSelectedImageSource(v.toString());
        else if (property == "type")
            item.setType(v.toInt());
        else if (property == "value")
            item.setValue(v.toInt());
        else if (property == "enabled")
            item.setEnabled(v.toBool());
        else
            item.setChildObject(v.value<QObject*>());
    };

    set(same);
    QCOMPARE(spy.size(), 0);
    set(different);
    QCOMPARE(spy.size(), 1);
    // Read back through the property system, which checks that the declared property and the
    // setter share one value.
    QCOMPARE(item.property(property), different);
    set(different);
    // Writing the new value again adds no second signal, so the comparison is with the current
    // value and not with the initial one.
    QCOMPARE(spy.size(), 1);
}

void tst_MenuItem::swapTextAndSubtextSignalsOnceEach()
{
    cMenuItem item("Mute", "A", 2, 7, nullptr);
    QSignalSpy text(&item, &iQtMenuItemInterface::buttonTextChanged);
    QSignalSpy subtext(&item, &iQtMenuItemInterface::subtextChanged);
    item.swapTextAndSubtext();
    QCOMPARE(item.buttonText(), QStringLiteral("A"));
    QCOMPARE(item.subtext(), QStringLiteral("Mute"));
    // Both texts change, and each is announced exactly once although the swap writes two fields.
    QCOMPARE(text.size(), 1);
    QCOMPARE(subtext.size(), 1);

    // Swapping equal texts changes nothing visible, so no signal is expected.
    cMenuItem same("X", "X", 0, 0, nullptr);
    QSignalSpy sameText(&same, &iQtMenuItemInterface::buttonTextChanged);
    same.swapTextAndSubtext();
    QCOMPARE(sameText.size(), 0);
}

void tst_MenuItem::debugStringFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("subtext");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Mute"
                           << "A" << 2 << 7 << "Mute A Type:2 Value:7";
    // The separator after an empty sub-text stays, which explains the two spaces before "Type".
    QTest::newRow("negative") << "Off"
                              << "" << 0 << -1 << "Off  Type:0 Value:-1";
    // Texts can contain their own place markers. Filling a format string one argument at a time
    // would replace the %1 or %2 that came in with the text, so this row demands that they come
    // out unchanged.
    QTest::newRow("placeholders in text") << "50%2"
                                          << "%1" << 1 << 9 << "50%2 %1 Type:1 Value:9";
}

void tst_MenuItem::debugStringFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, subtext);
    QFETCH(int, type);
    QFETCH(int, value);
    QFETCH(QString, expected);
    cMenuItem item(text, subtext, type, value, nullptr);
    QCOMPARE(item.debugString(), expected);
}

void tst_MenuItem::sceneEntryFields()
{
    // The numbers are type 1, value 4 and cross fade 25. The sort and cue fields are not
    // constructor arguments and start at zero or empty.
    cSceneMenuItem scene("Scene 4", 1, 4, 25, nullptr);
    QCOMPARE(scene.itemKind(), int(MENU_ITEM_KIND_SCENE));
    QCOMPARE(scene.buttonText(), QStringLiteral("Scene 4"));
    QCOMPARE(scene.subtext(), QString());
    QCOMPARE(scene.type(), 1);
    QCOMPARE(scene.value(), 4);
    QVERIFY(scene.enabled());
    QCOMPARE(scene.crossFade(), 25);
    QCOMPARE(scene.sortIndex(), 0);
    QCOMPARE(scene.cueIndex(), 0);
    QCOMPARE(scene.cueNum(), QString());
    const cSceneMenuItem empty(nullptr);
    QCOMPARE(empty.itemKind(), int(MENU_ITEM_KIND_SCENE));
    QCOMPARE(empty.crossFade(), 0);
    QCOMPARE(empty.value(), 0);

    // The four fields are written from QML too; each signals once per change.
    const QList<std::pair<const char*, QVariant>> writes
        = {{"crossFade", 30}, {"sortIndex", 2}, {"cueIndex", 7}, {"cueNum", QStringLiteral("7.5")}};
    // Each new value differs from the current one, for example 30 against 25 for crossFade, so the
    // first write of each pair is a real change.
    for (const auto& [name, value] : writes) {
        const QMetaProperty meta = scene.metaObject()->property(scene.metaObject()->indexOfProperty(name));
        // A fresh spy for each field keeps the counts apart.
        QSignalSpy spy(&scene, meta.notifySignal());
        // setProperty() returns false for a name that is not a declared property, so this also
        // proves that the field is reachable from QML. The repeated write must not signal again.
        QVERIFY(scene.setProperty(name, value));
        QVERIFY(scene.setProperty(name, value));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(scene.property(name), value);
    }
}

QTEST_GUILESS_MAIN(tst_MenuItem)
#include "tst_menuitem.moc"
