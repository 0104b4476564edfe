#include "float_spin_edit.h"
#include "test_actions.h"
#include "window_suite.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QtTest>

namespace {
// What the user does to the frequency field, in turn.
struct UserAction {
    enum Kind {
        Paste,     // the whole text replaced through the clipboard and Ctrl+V
        Type,      // the whole text replaced by typing
        TypeOn,    // typed at the end of the text
        LeaveByTab // Tab to the next control
    } kind;
    QString text = {}; // '#' for the locale's separator
};
using UserActions = QList<UserAction>;

// Pure red, as the mark draws it; compared loosely, as a style may blend the edge.
bool IsMarkRed(QColor colour)
{
    return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
}
} // namespace

Q_DECLARE_METATYPE(UserActions)

// The main window's fields mark a text that is no number: at once after a paste,
// when the focus leaves, never for typing in progress; the mark goes as soon as the text is a
// number. The dimensions stay those of the last number, and nothing moves; a screen reader
// reads it in the field's description.
class TestInvalidMark : public WindowSuite
{
    Q_OBJECT

public:
    TestInvalidMark()
        : WindowSuite(Opening::BeforeEachTest, Showing::Active)
    {}

private slots:
    void init();
    void cleanup();

    void markAfter_data();
    void markAfter();
    void markNeitherMovesNorResizes();
    void frameIsRedInLightAndDarkPalettes_data();
    void frameIsRedInLightAndDarkPalettes();
    void menuPasteMarksAtOnce();

private:
    void act(const UserAction& action);
    QStringList labels() const { return labelTexts(kDimensionLabels); }

    FloatSpinEdit* m_frequency = nullptr;
};

void TestInvalidMark::init()
{
    WindowSuite::init();
    m_frequency = control<FloatSpinEdit>("fseFrekvens");
    QVERIFY(m_frequency);
}

void TestInvalidMark::cleanup()
{
    WindowSuite::cleanup();
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void TestInvalidMark::act(const UserAction& action)
{
    switch (action.kind) {
    case UserAction::Paste:
        PasteInto(m_frequency, Localized(action.text));
        break;
    case UserAction::Type:
        TypeInto(m_frequency, Localized(action.text));
        break;
    case UserAction::TypeOn:
        m_frequency->setFocus();
        QTest::keyClick(m_frequency, Qt::Key_End);
        QTest::keyClicks(m_frequency, Localized(action.text));
        break;
    case UserAction::LeaveByTab:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!m_frequency->hasFocus());
        break;
    }
}

void TestInvalidMark::markAfter_data()
{
    QTest::addColumn<UserActions>("actions");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("dimensionsKept");

    using A = UserAction;
    QTest::newRow("pasted exponent marked at once")
        << UserActions{{A::Paste, "1e3"}} << true << true;
    QTest::newRow("pasted two commas marked at once")
        << UserActions{{A::Paste, "7,1,2"}} << true << true;
    QTest::newRow("pasted number unmarked, new dimensions")
        << UserActions{{A::Paste, "7#1"}} << false << false;
    QTest::newRow("typed sign unmarked while in the field")
        << UserActions{{A::Type, "-"}} << false << true;
    QTest::newRow("emptied field unmarked while in the field")
        << UserActions{{A::Type, ""}} << false << true;
    QTest::newRow("typed sign marked once Tab leaves")
        << UserActions{{A::Type, "-"}, {A::LeaveByTab}} << true << true;
    QTest::newRow("number left by Tab unmarked")
        << UserActions{{A::Type, "7"}, {A::LeaveByTab}} << false << false;
    QTest::newRow("digit typed after the marked sign unmarks at once")
        << UserActions{{A::Type, "-"}, {A::LeaveByTab}, {A::TypeOn, "7"}} << false << false;
    QTest::newRow("digits typed over a pasted exponent unmark at once")
        << UserActions{{A::Paste, "1e3"}, {A::Type, "5"}} << false << false;
    QTest::newRow("typing on in a pasted exponent unmarks until left")
        << UserActions{{A::Paste, "1e3"}, {A::TypeOn, "4"}} << false << true;
}

void TestInvalidMark::markAfter()
{
    QFETCH(UserActions, actions);
    QFETCH(bool, marked);
    QFETCH(bool, dimensionsKept);

    const QStringList before = labels();
    for (const UserAction& action : actions) {
        act(action);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(m_frequency->marksInvalid(), marked);
    // What a screen reader reads of the field says so first.
    const QString description =
        QAccessible::queryAccessibleInterface(m_frequency)->text(QAccessible::Description);
    QCOMPARE(description.startsWith(QStringLiteral("Ikke et tall. Sidelengde")), marked);
    QCOMPARE(labels() == before, dimensionsKept);
    // The text stays as the user left it.
    QVERIFY(!TextOf(m_frequency).isEmpty() || actions.last().kind != UserAction::Paste);
}

void TestInvalidMark::markNeitherMovesNorResizes()
{
    const QList<QWidget*> widgets = mainWindow().findChildren<QWidget*>();
    QList<QRect> before;
    for (const QWidget* widget : widgets)
        before << widget->geometry();
    PasteInto(m_frequency, QStringLiteral("1e3"));
    QVERIFY(m_frequency->marksInvalid());
    QCoreApplication::processEvents();
    for (qsizetype i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets[i]->geometry(), before[i]);
}

void TestInvalidMark::frameIsRedInLightAndDarkPalettes_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << "Fusion" << QApplication::style()->standardPalette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, Qt::white);
    QTest::newRow("dark") << "Fusion" << dark;
    // The frame of Windows' own style lies where the mark is drawn.
    QTest::newRow("Windows style") << "Windows" << QApplication::style()->standardPalette();
}

void TestInvalidMark::frameIsRedInLightAndDarkPalettes()
{
    QFETCH(QString, style);
    QFETCH(QPalette, palette);
    QVERIFY(QApplication::setStyle(style));
    QApplication::setPalette(palette);
    const auto edgeColours = [this] {
        const QImage image = m_frequency->grab().toImage();
        const int middleY = image.height() / 2;
        const int middleX = image.width() / 2;
        return QList<QColor>{image.pixelColor(0, middleY), image.pixelColor(middleX, 0),
                             image.pixelColor(middleX, image.height() - 1)};
    };
    for (const QColor& colour : edgeColours())
        QVERIFY2(!IsMarkRed(colour), qPrintable(colour.name()));
    PasteInto(m_frequency, QStringLiteral("1e3"));
    for (const QColor& colour : edgeColours())
        QVERIFY2(IsMarkRed(colour), qPrintable(colour.name()));
    TypeInto(m_frequency, Localized(QStringLiteral("7#1")));
    for (const QColor& colour : edgeColours())
        QVERIFY2(!IsMarkRed(colour), qPrintable(colour.name()));
}

void TestInvalidMark::menuPasteMarksAtOnce()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("1e3"));
    m_frequency->setFocus();
    const QStringList before = labels();
    bool pasted = false;
    // The menu runs its own loop: its paste is clicked from within it.
    QTimer::singleShot(0, this, [&pasted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        if (!paste) {
            menu->close();
            QFAIL("no paste in the field's menu");
        }
        menu->setActiveAction(paste);
        QTest::keyClick(menu, Qt::Key_Return);
        pasted = true;
    });
    const EventLoopGuard guard(5000, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QWindow* window = mainWindow().windowHandle();
    QTest::mouseClick(window, Qt::RightButton, {},
                      m_frequency->mapTo(&mainWindow(), m_frequency->rect().center()));
    QTRY_VERIFY(pasted);
    QTRY_VERIFY(TextOf(m_frequency).contains(QStringLiteral("1e3"))); // wherever the caret was
    QVERIFY(m_frequency->marksInvalid());
    QCOMPARE(labels(), before);
}

QTEST_MAIN(TestInvalidMark)
#include "tst_invalid_mark.moc"
