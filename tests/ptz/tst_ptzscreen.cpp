// The PTZ panel (both tabs) and the colour dialog on a real X server (Xvfb), bound to
// an emulated camera whose presets and tour hold the longest default names, a row
// selected: every text fits its room at every screen size, the speed slider is long
// enough to set a speed. Screenshots: artifacts/readability-<dialog>-<tab>.png.
#include "PtzCameraFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"

#include "ptz/CColorControlDlg.h"
#include "ptz/CPtzCtrlPanel.h"
#include "ptz/CPtzTourWidget.h"
#include "ptz/CSqlPtzManager.h"
#include "ptz/PtzPresetInfo.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// A preset the user named, with a name as long as the preset tab accepts.
constexpr int kCustomPreset = 9;
const QString kLongestName = QStringLiteral("Loading bay door, north corner");
static_assert(kPresetNameMaxBytes == 30, "the name above fills the field");

QString artifact(const QString& name)
{
    return artifactPath(QStringLiteral("readability-%1.png").arg(name));
}

} // namespace

class PtzScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ptzPanelIsReadable_data();
    void ptzPanelIsReadable();
    void colourDialogIsReadable_data();
    void colourDialogIsReadable();

private:
    ScreenFixture m_screen;
    PtzCameraFixture m_camera;
    long m_device = 0;
};

void PtzScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    const QString error = m_camera.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_device = m_camera.device();
    FancyMessageBox::instance();
    // Presets with the shortest and the longest names the panel gives by default, one
    // named by the user as long as a name may be, and a tour of the first.
    for (int presetNo : {0, kCustomPreset, kPresetCount - 1}) {
        Telvo_PTZPresetInfo row;
        row.DeviceID = int32_t(m_device);
        row.PtzPresetNo = presetNo;
        setPresetName(row, presetNo == kCustomPreset
                               ? kLongestName
                               : QStringLiteral("Preset(%1)").arg(presetNo + 1));
        QVERIFY(CSqlPtzManager::instance()->savePtzInfo(row));
        if (presetNo == 0) {
            row.PtzType = 1;
            row.Time = 10;
            QVERIFY(CSqlPtzManager::instance()->savePtzInfo(row));
        }
    }
}

void PtzScreenTest::init()
{
    // Only the first preset is in the tour when a test begins.
    for (int presetNo : {kCustomPreset, kPresetCount - 1})
        QVERIFY(CSqlPtzManager::instance()->deletePtzInfo(m_device, -1, CSqlPtzManager::TourTable,
                                                          presetNo));
}

void PtzScreenTest::ptzPanelIsReadable_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("tab");
    for (const QSize& size : readabilityScreenSizes())
        for (int tab : {0, 1})
            QTest::addRow("%s, %s tab", qPrintable(screenSizeName(size)),
                          tab == 0 ? "preset" : "tour")
                << size << tab;
}

void PtzScreenTest::ptzPanelIsReadable()
{
    QFETCH(QSize, screen);
    QFETCH(int, tab);
    CPtzCtrlPanel panel;
    panel.setChannel(0, m_device);
    panel.tabs()->setCurrentIndex(tab);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    if (tab == 1) {
        // The user adds the other two presets to the tour while the panel shows, the
        // user's own name last.
        auto* tour = qobject_cast<CPtzTourWidget*>(panel.tabs()->currentWidget());
        QVERIFY(tour);
        for (int boxIndex : {2, 1}) {
            tour->presetBox()->setCurrentIndex(boxIndex);
            tour->addButton()->click();
        }
    }
    // The user has clicked a row of the tab's table: on the preset tab the one named by
    // the user, which fills the name field.
    auto* table = panel.tabs()->currentWidget()->findChild<QTableView*>();
    QVERIFY(table);
    QTRY_COMPARE(table->model()->rowCount(), 3);
    const int row = tab == 0 ? 1 : 0;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(table->model()->index(row, 1)).center());
    QVERIFY(table->selectionModel()->isRowSelected(row, QModelIndex()));
    settleScreen();
    QVERIFY(panel.grab().save(artifact(tab == 0 ? "ptz-presets" : "ptz-tours")));
    QVERIFY2(panel.speedSlider()->width() >= 100,
             qPrintable(QString::number(panel.speedSlider()->width())));
    const QStringList problems = readabilityProblems(&panel, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

void PtzScreenTest::colourDialogIsReadable_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void PtzScreenTest::colourDialogIsReadable()
{
    QFETCH(QSize, screen);
    CColorControlDlg dialog;
    dialog.setWindow(0);
    dialog.loadColor();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    settleScreen();
    QVERIFY(dialog.grab().save(artifact("colour")));
    const QStringList problems = readabilityProblems(&dialog, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

QTEST_MAIN(PtzScreenTest)
#include "tst_ptzscreen.moc"
