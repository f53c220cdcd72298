/*
 * Builds a bar of window buttons and window count choices, and reports what the user picks by
 * signals. A count is a checkable action in one exclusive group, shown either as a button or as an
 * entry of the "More" menu; both reach onFrameButtonClick through the group. The four window
 * buttons share OnWndBtnClicked. In the other direction SetShowWndNo and setWndBtnState only
 * change what is shown and emit neither changePageNum nor wndBtnClicked, so the owner can answer a
 * signal with them without causing a loop.
 */
#include "CMonitorToolBar.h"

#include "VideoGridResources.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QToolButton>

CVoiceControl::CVoiceControl(QWidget* parent) : QMenu(parent)
{
    setFixedSize(30, 70);
}

namespace {

QToolButton* makeWndButton(QWidget* parent, const QString& text, const QString& icon, int width,
                           bool checkable)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(QIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QFont font = button->font();
    font.setWeight(75);
    button->setFont(font);
    button->setFixedSize(width, 25);
    button->setCheckable(checkable);
    return button;
}

} // namespace

CMonitorToolBar::CMonitorToolBar(QWidget* parent) : QFrame(parent)
{
    ensureVideoGridResources();
    setFixedHeight(25);
    // Set on the bar, the sheet also applies to its child buttons; the count buttons add their
    // pictures with sheets of their own.
    setStyleSheet(QStringLiteral(
        "QWidget{border-bottom:1px solid #cccccc;background:qlineargradient(spread:pad, x1:0, "
        "y1:0, "
        "x2:0, y2:1, stop:0 rgba(249, 249, 249, 255),stop:1 rgba(221, 218, 217, 255));}"
        "QToolButton{border-top:0px;border-left:1px outset #dddddd;border-right:1px outset "
        "#cccccc}QToolButton:checked{border-left:1px inset #dddddd;border-right:1px inset "
        "#cccccc}"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_stop =
        makeWndButton(this, tr("Stop"), QStringLiteral(":/resources/images/stop.png"), 75, false);
    m_capture = makeWndButton(this, tr("Capture"),
                              QStringLiteral(":/resources/images/snapshot.png"), 80, false);
    m_record = makeWndButton(this, tr("Record"), QStringLiteral(":/resources/images/unrecord.png"),
                             75, true);
    m_audio =
        makeWndButton(this, tr("Audio"), QStringLiteral(":/resources/images/audio.png"), 75, true);
    m_volume = new QToolButton(this);
    m_volume->setFixedSize(15, 25);
    m_volume->setMenu(new CVoiceControl(m_volume));
    m_volume->setPopupMode(QToolButton::InstantPopup);
    for (QWidget* w : {static_cast<QWidget*>(m_stop), static_cast<QWidget*>(m_capture),
                       static_cast<QWidget*>(m_record), static_cast<QWidget*>(m_audio),
                       static_cast<QWidget*>(m_volume)})
        layout->addWidget(w);
    layout->addStretch();

    // Also takes in the menu's actions below, so choosing 25 there unchecks a 16 chosen on the
    // bar.
    m_countGroup = new QActionGroup(this);
    m_countGroup->setExclusive(true);
    const int buttonCounts[] = {1, 4, 6, 8, 9, 16};
    // The limit must match the length of buttonCounts. Pictures are numbered by position, not by
    // count: 8 stands at index 3 and uses "button4 normal.png".
    for (int i = 0; i < 6; ++i) {
        const int count = buttonCounts[i];
        // An action created with a group as its parent joins that group by itself.
        auto* action = new QAction(m_countGroup);
        action->setCheckable(true);
        action->setData(count);
        action->setToolTip(QString::number(count));
        m_countActions.append(action);
        auto* button = new QToolButton(this);
        // From here the button follows the action's checked state and tool tip, and a click on it
        // triggers the action.
        button->setDefaultAction(action);
        button->setFixedSize(41, 25);
        button->setStyleSheet(
            QStringLiteral(
                "QToolButton{background-image:url(:/resources/images/button%1 normal.png)}"
                "QToolButton:checked{background-image:url(:/resources/images/button%1 "
                "press.png)}")
                .arg(i + 1));
        m_countButtons.append(qMakePair(count, button));
        layout->addWidget(button);
    }
    auto* moreMenu = new QMenu(this);
    // These counts get an action but no button, so countAction(25) finds one while countButton(25)
    // gives null.
    for (int count : {25, 36, 64}) {
        auto* action = new QAction(QString::number(count), m_countGroup);
        action->setCheckable(true);
        action->setData(count);
        moreMenu->addAction(action);
        m_countActions.append(action);
    }
    m_more = new QToolButton(this);
    m_more->setText(tr("More"));
    m_more->setFixedSize(50, 25);
    m_more->setMenu(moreMenu);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator {image: None;}"));
    layout->addWidget(m_more);

    // triggered comes from a user's choice, not from setChecked, which keeps SetShowWndNo silent.
    connect(m_countGroup, &QActionGroup::triggered, this, &CMonitorToolBar::onFrameButtonClick);
    // The volume button is left out: its press opens the menu at once.
    for (QToolButton* b : {m_stop, m_capture, m_record, m_audio})
        connect(b, &QToolButton::clicked, this, &CMonitorToolBar::OnWndBtnClicked);
}

QToolButton* CMonitorToolBar::countButton(int count) const
{
    for (const auto& entry : m_countButtons)
        if (entry.first == count)
            return entry.second;
    return nullptr;
}

QAction* CMonitorToolBar::countAction(int count) const
{
    for (QAction* a : m_countActions)
        if (a->data().toInt() == count)
            return a;
    return nullptr;
}

void CMonitorToolBar::SetShowWndNo(int count)
{
    // Everything is cleared before the lookup, so a count without an action, such as 10, leaves no
    // choice checked.
    if (m_checkedCountButton) {
        m_checkedCountButton->setChecked(false);
        m_checkedCountButton = nullptr;
    }
    if (QAction* checked = m_countGroup->checkedAction())
        checked->setChecked(false);
    QAction* action = countAction(count);
    if (!action)
        return;
    action->setChecked(true);
    // Null for 25, 36 and 64: then only the menu entry is checked and no button is remembered.
    if (QToolButton* button = countButton(count)) {
        button->setChecked(true);
        m_checkedCountButton = button;
    }
}

void CMonitorToolBar::onFrameButtonClick(QAction* action)
{
    // Despite the signal's name, the value is the window count stored in the action, such as 16.
    if (action)
        emit changePageNum(action->data().toInt());
}

void CMonitorToolBar::OnWndBtnClicked()
{
    // Works only when called through a signal; in a direct call sender() is null and nothing is
    // emitted.
    QObject* s = sender();
    if (s == m_stop)
        emit wndBtnClicked(Btn_Stop);
    else if (s == m_capture)
        emit wndBtnClicked(Btn_Capture);
    else if (s == m_record)
        emit wndBtnClicked(Btn_Record);
    else if (s == m_audio)
        emit wndBtnClicked(Btn_Audio);
}

// Types other than Btn_Record and Btn_Audio are ignored, as those two buttons alone are checkable
// here. setChecked does not emit clicked, so wndBtnClicked does not follow.
void CMonitorToolBar::setWndBtnState(Btn_Type_EX type, int state)
{
    // A state of 0 unchecks the button again, so a stopped recording or closed
    // sound does not stay shown as running.
    if (type == Btn_Record)
        m_record->setChecked(state != 0);
    else if (type == Btn_Audio)
        m_audio->setChecked(state != 0);
}

#include "moc_CMonitorToolBar.cpp"
