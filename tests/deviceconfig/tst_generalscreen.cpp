// "General Config" on a real X server (Xvfb) against the emulator: the tabs of
// the emulated recorder, a date-format edit applied (the stored clock is the
// device's, not the time the page showed), the system, PTZ and
// restore-defaults tabs readable at every screen size; screenshots kept as
// artifacts/general-system.png, general-ptz.png and general-restore.png. The
// daylight-saving dialog over it, in week and date mode, kept as general-dst.png.
#include "../tools/ModalAnswer.h"
#include "core/CClient.h"
#include "core/FancyMessageBox.h"
#include "core/FramelessDialogFrame.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/general/GeneralPages.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/RecordLayouts.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace System = kova::layout::System;

class TstGeneralScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void generalConfig_data();
    void generalConfig();
    void dstSetting_data();
    void dstSetting();

private:
    // Opens "General Config" for the emulated device and runs `step` on it once
    // it shows; what failed (empty strings: nothing).
    QStringList inGeneralConfig(const std::function<QStringList(CGeneralConfig*)>& step);

    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    long m_device = 0;
    bool m_applied = false;
};

void TstGeneralScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("needs an X server: Xvfb (xvfb-run) is missing");
    registerGeneralPages();
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(1, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    m_device = loginEmulatedDevice(*m_sim);
    QVERIFY(m_device > 0);
}

void TstGeneralScreen::generalConfig_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

namespace {

QString saveShot(QWidget* host, const QString& name)
{
    QScreen* s = QGuiApplication::primaryScreen();
    const QImage shot =
        s->grabWindow(0).toImage().copy(host->frameGeometry().translated(-s->geometry().topLeft()));
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    return !shot.isNull() && shot.save(artifacts + '/' + name) ? QString()
                                                               : "the screenshot was not saved";
}

QDateTime clockOf(const QByteArray& r)
{
    const kova::wire::RecordView v(const_cast<char*>(r.constData()), size_t(r.size()));
    auto at = [&v](kova::wire::Field f) { return int(v.integer(f)); };
    return QDateTime(QDate(at(System::year), at(System::month), at(System::day)),
                     QTime(at(System::hour), at(System::minute), at(System::second)), Qt::UTC);
}

} // namespace

void TstGeneralScreen::generalConfig()
{
    QFETCH(QSize, screen);
    QStringList failures = inGeneralConfig([&](CGeneralConfig* host) {
        QStringList tabs;
        for (int i = 0; i < host->tabs()->count(); ++i)
            tabs << host->tabs()->tabText(i);
        auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
        QStringList problems;
        if (tabs != QStringList{"General", "PTZ", "Resume Default"})
            problems << "tabs: " + tabs.join(',');
        else if (!page ||
                 !QTest::qWaitFor([page] { return page->isLoaded() && page->isEnabled(); }, 10000))
            problems << QStringLiteral("the system page did not load");
        if (problems.isEmpty() && !m_applied) {
            // Only the date format changes, 2 s after the answer: the stored
            // clock is the device's now, not the time the page showed.
            QTest::qWait(2000);
            page->findChild<QComboBox*>("comboBoxDateFormat")->setCurrentIndex(2);
            host->applyButton()->click();
            QByteArray stored;
            const bool ok = QTest::qWaitFor(
                [&] {
                    stored = m_sim->control().record(0, 0, 35);
                    return kova::wire::RecordView(stored.data(), size_t(stored.size()))
                               .integer(System::dateFormat) == 2;
                },
                10000);
            if (!ok || qAbs(clockOf(stored).secsTo(QDateTime::currentDateTimeUtc())) > 2)
                problems << "the applied clock is not the device's: " +
                                clockOf(stored).toString(Qt::ISODate);
            m_applied = true;
        }
        FancyMessageBox::instance()->hide();
        QTest::qWait(200);
        if (problems.isEmpty()) {
            if (screen == QSize(1920, 1080))
                problems << saveShot(host, QStringLiteral("general-system.png"));
            problems += readabilityProblems(host, screen);
            for (const auto& [tab, shot] :
                 {std::pair{1, "general-ptz.png"}, std::pair{2, "general-restore.png"}}) {
                host->tabs()->setCurrentIndex(tab);
                auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
                if (!QTest::qWaitFor([page] { return page->isLoaded() && page->isEnabled(); },
                                     10000))
                    problems << "tab " + QString::number(tab) + " did not load";
                QTest::qWait(200);
                if (screen == QSize(1920, 1080))
                    problems << saveShot(host, QLatin1String(shot));
                problems += readabilityProblems(host, screen);
            }
        }
        return problems;
    });
    failures.removeAll(QString());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
}

void TstGeneralScreen::dstSetting_data()
{
    generalConfig_data();
}

void TstGeneralScreen::dstSetting()
{
    QFETCH(QSize, screen);
    QStringList problems = inGeneralConfig([&](CGeneralConfig* host) {
        QStringList found;
        auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
        if (!page ||
            !QTest::qWaitFor([page] { return page->isLoaded() && page->isEnabled(); }, 10000))
            return QStringList{QStringLiteral("the system page did not load")};
        page->findChild<QCheckBox*>("checkBoxDST")->setChecked(true);
        auto* answer = new ModalAnswer([&](QWidget* dialog) {
            if (!QTest::qWaitForWindowExposed(dialog)) {
                found << QStringLiteral("the DST dialog did not show");
                dialog->close();
                return;
            }
            if (dialog->windowTitle() != QStringLiteral("DST setting"))
                found << "title " + dialog->windowTitle();
            // Frameless: the dialog draws its own title bar and is dragged by it.
            if (!dialog->findChild<FramelessDialogFrame*>())
                found << QStringLiteral("no title bar");
            for (const char* mode : {"Week", "Date"}) {
                for (QRadioButton* b : dialog->findChildren<QRadioButton*>())
                    if (b->text() == QLatin1String(mode))
                        b->click();
                QTest::qWait(100);
                found += readabilityProblems(dialog, screen);
                if (screen == QSize(1920, 1080) && QLatin1String(mode) == QLatin1String("Week"))
                    found << saveShot(dialog, QStringLiteral("general-dst.png"));
            }
            dialog->close();
        });
        answer->setParent(host);
        page->findChild<QToolButton*>("toolButtonDstSetting")->click();
        if (answer->count() != 1)
            found << QStringLiteral("no DST dialog came up");
        return found;
    });
    problems.removeAll(QString());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QStringList
TstGeneralScreen::inGeneralConfig(const std::function<QStringList(CGeneralConfig*)>& step)
{
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_device, 0);
    window.move(40, 620);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&] { return window.panel()->buttons()->button(18)->isEnabled(); }, 10000))
        return {QStringLiteral("the configuration window did not come on")};
    QStringList problems{QStringLiteral("General Config did not open")};
    QTimer::singleShot(0, &window, [&] {
        auto* host = qobject_cast<CGeneralConfig*>(window.host(18));
        if (!host || !QTest::qWaitForWindowExposed(host))
            return;
        host->move(20, 40);
        problems = step(host);
        host->reject();
    });
    window.onFunctionSelected(18); // returns when the dialog closes
    return problems;
}

QTEST_MAIN(TstGeneralScreen)
#include "tst_generalscreen.moc"
