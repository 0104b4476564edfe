#include "application.h"
#include "test_actions.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {
// Stands for any event handler that fails.
class ThrowingObject : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Noe gikk galt");
        return QObject::event(event);
    }
};
} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorInHandlerIsShownAndProgramGoesOn();
};

void TestApplication::errorInHandlerIsShownAndProgramGoesOn()
{
    ThrowingObject failing;
    QString shownText;
    bool ranAfterwards = false;

    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    // The error dialog runs its own loop; read and close it from inside.
    QTimer::singleShot(100, qApp, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            box->accept();
        }
    });
    QTimer::singleShot(300, qApp, [&] {
        ranAfterwards = true;
        QCoreApplication::exit(0);
    });
    // Ends with this call, so that it cannot end a later one.
    const EventLoopGuard guard(10000);

    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(shownText, QString("Noe gikk galt"));
    QVERIFY(ranAfterwards);
}

int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
