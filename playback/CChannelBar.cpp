/*
 * Builds the grid of channel buttons and turns clicks into a list of chosen channels. The rules of
 * choosing sit in ChannelSelection; this code passes it the button states, applies its answer to
 * the buttons and copies the selection into m_emitted before a signal hands that array out.
 */
#include "CChannelBar.h"

#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"

#include <QGridLayout>
#include <QToolButton>

namespace {
constexpr int kPerRow = 6;
} // namespace

CChannelBar::CChannelBar(QWidget* parent, int channelCount) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(0);
    const QString style =
        QStringLiteral("QToolButton{border:0px;border-image:url(%1/button/un_playback_channel.png)}"
                       "QToolButton:checked{border:0px;border-image:url(%1/button/"
                       "playback_channel.png);color:rgb(250,250,250)}")
            .arg(skinDir());
    // Button i carries the number i + 1: i = 7 is labelled 8 and sits in row 1, column 1, both
    // counted from 0.
    for (int i = 0; i < ChannelSelection::kButtons; ++i) {
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setFixedSize(30, 24);
        button->setText(QStringLiteral("%1").arg(i + 1));
        button->setToolTip(tr("Channel") + QString::number(i + 1));
        button->setStyleSheet(style);
        layout->addWidget(button, i / kPerRow, i % kPerRow);
        connect(button, &QToolButton::clicked, this, &CChannelBar::onBtnChannel);
        m_buttons.append(button);
    }
    // Every channel usable until the first show says otherwise.
    Q_UNUSED(channelCount);
}

void CChannelBar::setChannelCount(int count, bool first)
{
    const ChannelSelection::CountResult result = m_selection.setChannelCount(count, first);
    // Setting the states in code emits no clicked signal, so onBtnChannel does not run here.
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setChecked(result.checked[i]);
        m_buttons[i]->setEnabled(result.enabled[i]);
    }
    std::copy(result.selection.cbegin(), result.selection.cend(), m_emitted);
    emit emitPlaybackFirstChannel(m_emitted);
}

void CChannelBar::onBtnChannel(bool checked)
{
    // The clicked button has already toggled when clicked arrives, so the states include the new
    // choice.
    ChannelSelection::ButtonStates states{};
    for (int i = 0; i < m_buttons.size(); ++i)
        states[i] = m_buttons[i]->isChecked();
    const ChannelSelection::ClickResult result = m_selection.click(states, checked);
    if (result.refused) {
        FancyMessageBox::showText(
            tr("The number of Playback Channel is %1!").arg(ChannelSelection::kMaxChosen));
        // Takes back the check that went over the limit; value() gives null for an index outside
        // the list. No channels are emitted, so receivers keep the previous selection.
        if (QToolButton* button = m_buttons.value(result.uncheckIndex))
            button->setChecked(false);
        return;
    }
    std::copy(result.selection.cbegin(), result.selection.cend(), m_emitted);
    emit emitPlaybackChannel(m_emitted);
}

#include "moc_CChannelBar.cpp"
