/*
 * Checks the toast that FancyMessageBox shares through instance(), both its text and its fade.
 * Text shown from a worker, or posted with postText on the GUI thread, appears only once the GUI
 * thread's event loop runs, whereas showText called on the GUI thread takes effect at once. The
 * slots run in declared order on the one toast that initTestCase stores, so each sets the text it
 * relies on.
 */
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QThread>
#include <QtTest>

class tst_FancyMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void textFromWorkerThreadIsShownByGuiThread();
    void postTextOnGuiThreadWaitsForTheEventLoop();
    void sizeFollowsText_data();
    void sizeFollowsText();
    void newTextRestartsTheFade();
    void fadesOutAndIsHiddenNotDestroyed();

private:
    FancyMessageBox* m_box = nullptr;
};

void tst_FancyMessageBox::initTestCase()
{
    // As at start-up: the toast is made on the GUI thread before any worker posts.
    m_box = FancyMessageBox::instance();
    QVERIFY(m_box);
    QCOMPARE(m_box->thread(), qApp->thread());
}

void tst_FancyMessageBox::textFromWorkerThreadIsShownByGuiThread()
{
    m_box->hide();
    // A known text, so that a change made too early by the worker would show in the comparison
    // below.
    m_box->setText(QStringLiteral("before"));

    QThread* worker =
        QThread::create([] { FancyMessageBox::showText(QStringLiteral("from worker")); });
    worker->start();
    // The GUI thread runs no event loop while the worker posts: the worker must not have
    // touched the label.
    QVERIFY(worker->wait(30000));
    // QThread::create leaves the thread object to its caller; it may go now because wait() has
    // seen the thread finish.
    delete worker;
    QCOMPARE(m_box->text(), QStringLiteral("before"));
    QVERIFY(!m_box->isVisible());

    // The retrying check processes events between its attempts, which lets the posted text arrive.
    QTRY_COMPARE_WITH_TIMEOUT(m_box->text(), QStringLiteral("from worker"), 30000);
    QVERIFY(m_box->isVisible());
}

void tst_FancyMessageBox::postTextOnGuiThreadWaitsForTheEventLoop()
{
    m_box->setText(QStringLiteral("before"));
    FancyMessageBox::postText(QStringLiteral("Capture Failed!"));
    QCOMPARE(m_box->text(), QStringLiteral("before"));
    QTRY_COMPARE_WITH_TIMEOUT(m_box->text(), QStringLiteral("Capture Failed!"), 30000);
    QVERIFY(m_box->isVisible());
}

void tst_FancyMessageBox::sizeFollowsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("a few letters") << QStringLiteral("OK");
    QTest::newRow("a sentence") << QStringLiteral("Save the configuration successfully!");
}

void tst_FancyMessageBox::sizeFollowsText()
{
    QFETCH(QString, text);
    FancyMessageBox::showText(text);
    QCOMPARE(m_box->text(), text);
    QFont font;
    font.setWeight(QFont::Bold);
    font.setPointSize(10);
    // Ten pixels on either side of the text: an empty text still gives a toast 20 wide.
    QCOMPARE(m_box->width(), QFontMetrics(font).horizontalAdvance(text) + 20);
    QCOMPARE(m_box->height(), FancyMessageBox::kHeight);
    QVERIFY(m_box->isVisible());
}

void tst_FancyMessageBox::newTextRestartsTheFade()
{
    FancyMessageBox::showText(QStringLiteral("first"));
    // Without this wait the opacity could still be low from the first fade, and the check below
    // would pass with no restart.
    QTRY_VERIFY_WITH_TIMEOUT(m_box->opacity() > 0.5, 30000);
    FancyMessageBox::showText(QStringLiteral("second"));
    QCOMPARE(m_box->text(), QStringLiteral("second"));
    QVERIFY(m_box->opacity() < 0.5);
    QVERIFY(m_box->isVisible());
}

void tst_FancyMessageBox::fadesOutAndIsHiddenNotDestroyed()
{
    // Becomes null if the toast is deleted, which a plain pointer would not reveal.
    QPointer<FancyMessageBox> guard(m_box);
    FancyMessageBox::showText(QStringLiteral("fading"));
    QVERIFY(m_box->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->isVisible(), 30000);
    QVERIFY(guard);
    QCOMPARE(FancyMessageBox::instance(), m_box);
    FancyMessageBox::showText(QStringLiteral("again"));
    QVERIFY(m_box->isVisible());
}

QTEST_MAIN(tst_FancyMessageBox)
#include "tst_fancymessagebox.moc"
