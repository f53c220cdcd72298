/*
 * Builds the about dialog, fills it once and writes a local log entry when it is closed. The
 * constructor creates the widgets, sets the fixed captions, then starts from the default texts and
 * lets the lines of the about file replace them before they are shown. setupUi has to run first,
 * since the later steps write into the labels it creates. The close button leaves through accept()
 * and the other ways through reject(), and both paths write the same entry.
 */
#include "tools/AboutSystem.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using telvo::LogCode;

namespace {

QLabel* addLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

AboutSystem::AboutSystem(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutSystem"));
    new FramelessDialogFrame(this);
    setupUi();
    retranslateUi();

    AboutTexts texts = defaultTexts();
    QStringList lines;
    if (readAboutLines(aboutFilePath(), &lines)) {
        // The file's lines are applied over the defaults, so a key the file leaves out, or a file
        // with no block for this language, keeps the default text.
        texts = applyAboutLines(lines, g_language, texts);
    } else {
        FancyMessageBox::showText(tr("Open File Is Wrong!"));
        texts.version = tr("Obtain Failed!");
    }
    showTexts(texts);
    connect(m_btnClose, &QToolButton::clicked, this, &AboutSystem::onBtnClose);
}

AboutSystem::~AboutSystem() = default;

AboutTexts AboutSystem::defaultTexts()
{
    AboutTexts texts;
    texts.systemName = tr("Network video monitor");
    texts.version = tr("General_KOVA_V2.0.0.4.T.2015.07.22");
    texts.copyright = tr("Copyright");
    texts.copyrightInfo = QString();
    return texts;
}

void AboutSystem::setupUi()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 45, 20, 20); // room for the frame's title bar
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);
    m_systemName = addLabel(this, "labelSystemName");
    m_systemNameInfo = addLabel(this, "labelSystemNameInfo");
    m_systemVersion = addLabel(this, "labelSystemVersion");
    m_systemVersionInfo = addLabel(this, "labelSystemVersionInfo");
    m_manDevNum = addLabel(this, "labelManDevNum");
    m_devNumInfo = addLabel(this, "labelDevNumInfo");
    m_copyright = addLabel(this, "labelCopyright");
    m_copyrightInfo = addLabel(this, "labelCopyrightInfo");
    // Caption and value pairs, placed in grid rows 1 to 4. The value side is made selectable so
    // that its text can be copied.
    const QList<QPair<QLabel*, QLabel*>> rows = {{m_systemName, m_systemNameInfo},
                                                 {m_systemVersion, m_systemVersionInfo},
                                                 {m_manDevNum, m_devNumInfo},
                                                 {m_copyright, m_copyrightInfo}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(rows[r].first, r + 1, 0);
        grid->addWidget(rows[r].second, r + 1, 1);
        rows[r].second->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Spare width goes to the value column; the captions keep the width they need.
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    outer->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_btnClose = new QToolButton(this);
    m_btnClose->setObjectName(QStringLiteral("toolButtonClose"));
    m_btnClose->setMinimumSize(75, 30);
    m_btnClose->setMaximumSize(75, 30);
    bottom->addWidget(m_btnClose);
    bottom->addStretch();
    outer->addLayout(bottom);
    resize(448, 267);
}

// Sets the captions that the file cannot change. m_copyright has no text here because the file may
// replace it, so showTexts fills it.
void AboutSystem::retranslateUi()
{
    setWindowTitle(tr("About system"));
    m_systemName->setText(tr("System Name"));
    m_systemVersion->setText(tr("System Version"));
    m_manDevNum->setText(tr("Managed Dev Num"));
    m_devNumInfo->setText(tr("36"));
    m_btnClose->setText(tr("Close"));
}

void AboutSystem::showTexts(const AboutTexts& texts)
{
    m_systemNameInfo->setText(texts.systemName);
    m_systemVersionInfo->setText(texts.version);
    m_copyright->setText(texts.copyright);
    m_copyrightInfo->setText(texts.copyrightInfo);
}

void AboutSystem::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

// accept() does not pass through reject(), so closing with the button writes one entry, not two.
void AboutSystem::onBtnClose()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::AboutSystemWindow, 1, QString(), QString(),
                                       0);
    accept();
}

void AboutSystem::reject()
{
    // Must be tested before QDialog::reject() hides the dialog. A call on a dialog that is already
    // hidden writes no entry.
    if (isVisible())
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::AboutSystemWindow, 1, QString(),
                                           QString(), 0);
    QDialog::reject();
}

#include "moc_AboutSystem.cpp"
