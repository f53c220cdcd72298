// Every question and message box the program shows, each opened through the box that
// shows it (the program's question box, Qt's standard boxes, the start-up's refusal) over
// a window of the size of the one that asks, on an X server's screen of 1024 x 768 and
// of 1920 x 1080 (one run each): the text reads whole and the box passes the readability
// check (tests/support/ReadabilityCheck.h) and lies on the screen. Screenshots of the
// program's question box go to artifacts/questions-<row>-<screen>.png.
#include "MessageBoxOf.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"

#include "app/StartUp.h"
#include "core/CClient.h"
#include "widgets/CMessageBox.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// How the program asks.
enum class Box {
    Question,            // CMessageBox::information, "Yes" and "No" (a device or a file)
    StandardQuestion,    // QMessageBox::question, "Yes" and "No"
    StandardInformation, // QMessageBox::information
    StandardCritical,    // QMessageBox::critical, one Cancel button
    StartUpRefusal,      // the start-up's box when the device library cannot open its data
};

// The window that asks: none (the box stands alone), the main window (covering the
// screen), or a dialog of its size over it.
struct Opener
{
    enum Kind { None, MainWindow, Dialog } kind = None;
    QSize size;
};

struct Asked
{
    const char* name; // where the program asks it
    Box box;
    Opener opener;
    QString title;
    QString text;
};

const Opener kAlone{Opener::None, {}};
const Opener kMainWindow{Opener::MainWindow, {}};
const Opener kDiskDialog{Opener::Dialog, QSize(870, 500)};    // "Disk Config"
const Opener kHostDialog{Opener::Dialog, QSize(700, 500)};    // the other configuration dialogs
const Opener kImageManager{Opener::Dialog, QSize(960, 600)};  // "Image Manager"
const Opener kLocalSettings{Opener::Dialog, QSize(896, 590)}; // "System Settings"

QVector<Asked> everyQuestion()
{
    const QString prompt = QStringLiteral("Prompt");
    const QString execute = QStringLiteral("Are You Sure to Execute?");
    return {
        // The disk page, one question per operation on a partition.
        {"disk R/W Disk", Box::Question, kDiskDialog, prompt,
         QStringLiteral("This Operation will Set the Storage Equipment As Work Disk ,can be read "
                        "or written")},
        {"disk Snapshot Disk", Box::Question, kDiskDialog, prompt,
         QStringLiteral("This Operation will Set the Storage Equipment As Snapshot Disk, and "
                        "Store Snapshot Only, Are You Sure to Execute?")},
        {"disk Read Only Disk", Box::Question, kDiskDialog, prompt,
         QStringLiteral("This Operation will Set the Storage Equipment Read Only, All the Video "
                        "Record will not be Covered, Are You Sure to Execute?")},
        {"disk Redundant Disk", Box::Question, kDiskDialog, prompt,
         QStringLiteral("This Operation will Set the Storage Equipment As Redundant Disk, and "
                        "Store Redundancy Only, Are You Sure to Execute?")},
        {"disk Format", Box::Question, kDiskDialog, prompt,
         QStringLiteral("This Operation Will Clear All Video Record In the Storage Equipment, "
                        "Click OK to Continue, Click Cancel to Suspend")},
        {"disk Recover and Partition", Box::Question, kDiskDialog, prompt, execute},
        // The device's users.
        {"device user deleted", Box::Question, kHostDialog, prompt,
         QStringLiteral("Are you sure to delete this User?")},
        // A saved configuration that takes effect after the device restarts (a restore
        // of the device's defaults among them).
        {"device restart after a save", Box::Question, kHostDialog, prompt,
         QStringLiteral("Save Config") + CClient::errorText(-100) + QLatin1Char(',') +
             QStringLiteral("Whether to restart immediately?")},
        // A live window's menu.
        {"device reboot", Box::Question, kMainWindow, prompt,
         QStringLiteral("Whether to restart this device?")},
        // The image manager.
        {"pictures deleted", Box::Question, kImageManager, prompt,
         QStringLiteral("Sure to delete the selected pictures?")},
        // System Settings: the record tab's Restore Default, a local user deleted, the
        // language changed, a stream setting that takes effect after a restart.
        {"record plans restored", Box::StandardQuestion, kLocalSettings, prompt,
         QStringLiteral("Do you want to delete the record plan?")},
        {"local user deleted", Box::StandardQuestion, kLocalSettings, prompt,
         QStringLiteral("Sure to Delete this User?")},
        {"program restart", Box::StandardQuestion, kLocalSettings, QStringLiteral("Reboot System"),
         QStringLiteral("Whether to restart the system?")},
        {"device restart after a stream setting", Box::StandardInformation, kLocalSettings,
         QStringLiteral("information"),
         QStringLiteral("Configuring the device you need to set up after the restart to take "
                        "effect, whether to restart the device now?")},
        // Recording asked for without a record disk; a second start; the PTZ store.
        {"record disk missing", Box::StandardQuestion, kAlone, QStringLiteral("Tip"),
         QStringLiteral("Select a disk partition please")},
        {"second start", Box::StandardInformation, kAlone, QString(),
         QStringLiteral("KOVA is runnig")},
        {"PTZ store not opened", Box::StandardCritical, kAlone,
         QStringLiteral("Cannot open database"),
         QStringLiteral("Unable to establish a database connection.\nThis example needs SQLite "
                        "support. Please read the Qt SQL driver documentation for information "
                        "how to build it.\n\nClick Cancel to exit.")},
        // The start-up, when the device library cannot open its data (a long path).
        {"device library not started", Box::StartUpRefusal, kAlone, QString(),
         QStringLiteral("/home/operator/.local/share/KOVA/library/a folder of the operator's "
                        "own choosing/devices.sqlite")},
    };
}

std::unique_ptr<QWidget> plainWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("opener"));
    window->setStyleSheet(QStringLiteral("#opener { background: #262b31; }"));
    window->setAttribute(Qt::WA_StyledBackground);
    return window;
}

// The box that is up now: the program's question box (its panel is the modal window),
// or one of Qt's.
QWidget* shownBox()
{
    if (CMessageBox* box = openMessageBox())
        return box;
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

} // namespace

class QuestionsScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownWhole_data();
    void shownWhole();

private:
    ScreenFixture m_screen;
};

void QuestionsScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
}

void QuestionsScreenTest::shownWhole_data()
{
    QTest::addColumn<int>("row");
    const QVector<Asked> questions = everyQuestion();
    for (int i = 0; i < questions.size(); ++i)
        QTest::newRow(questions.at(i).name) << i;
}

void QuestionsScreenTest::shownWhole()
{
    QFETCH(int, row);
    const Asked asked = everyQuestion().at(row);
    const QSize screen = QGuiApplication::primaryScreen()->size();

    // The main window under everything, covering the screen.
    auto main = plainWindow();
    QVERIFY(showAtScreenSize(main.get(), screen));
    std::unique_ptr<QWidget> dialog;
    QWidget* opener = nullptr;
    if (asked.opener.kind == Opener::MainWindow) {
        opener = main.get();
    } else if (asked.opener.kind == Opener::Dialog) {
        dialog = plainWindow();
        const QSize size = asked.opener.size.boundedTo(screen);
        dialog->setGeometry(QRect(
            QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2),
            size));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        opener = dialog.get();
    }
    if (opener)
        opener->activateWindow();

    // Looked at while it waits for its answer, then answered with its last button.
    QStringList problems;
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = nullptr;
        if (!QTest::qWaitFor([&box] { return (box = shownBox()) != nullptr; }, 10000)) {
            problems << QStringLiteral("no box came up");
            return;
        }
        auto* question = qobject_cast<CMessageBox*>(box);
        QWidget* shown = question ? static_cast<QWidget*>(question->panel()) : box;
        if (!QTest::qWaitForWindowExposed(shown))
            problems << QStringLiteral("the box is not shown");
        settleScreen();
        if (question)
            question->panel()->grab().save(
                artifactPath(QStringLiteral("questions-%1-%2.png")
                                 .arg(QString::fromLatin1(asked.name)
                                          .toLower()
                                          .replace(QRegularExpression("[^a-z0-9]+"), "-"),
                                      screenSizeName(screen))));
        problems += readabilityProblems(box, screen);
        // The whole box on the screen of the test's size.
        const QRect onScreen(QPoint(0, 0), screen);
        if (!onScreen.contains(shown->frameGeometry()))
            problems << QStringLiteral("the box reaches past the screen: %1,%2 %3x%4")
                            .arg(shown->x())
                            .arg(shown->y())
                            .arg(shown->width())
                            .arg(shown->height());
        looked = true;
        const QList<QAbstractButton*> buttons =
            question ? question->buttonBox()->buttons() : static_cast<QMessageBox*>(box)->buttons();
        if (!buttons.isEmpty())
            buttons.last()->click();
    });

    QWidget* parent = opener; // none: the box stands alone, as the program shows it
    switch (asked.box) {
    case Box::Question:
        CMessageBox::information(parent, asked.title, asked.text, QStringLiteral("Yes"),
                                 QStringLiteral("No"), QString(), 0, -1);
        break;
    case Box::StandardQuestion:
        QMessageBox::question(parent, asked.title, asked.text, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes);
        break;
    case Box::StandardInformation:
        if (asked.title.isEmpty())
            QMessageBox::information(parent, asked.title, asked.text, QMessageBox::Ok);
        else
            QMessageBox::information(parent, asked.title, asked.text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        break;
    case Box::StandardCritical:
        QMessageBox::critical(parent, asked.title, asked.text, QMessageBox::Cancel);
        break;
    case Box::StartUpRefusal: {
        const std::unique_ptr<CMessageBox> box = libraryNotStartedBox(asked.text);
        box->exec();
        break;
    }
    }
    QVERIFY(looked);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

QTEST_MAIN(QuestionsScreenTest)
#include "tst_questionsscreen.moc"
