/*
 * Builds the dialog and turns a choice of day or channel into a refill of the record list. prepare
 * stores the day and rebuilds the channel box; the box's index change runs onChannelChanged, which
 * clears the list and starts CClient's query. The records reach the list directly through
 * CClient's signal, not through the dialog's slots.
 */
#include "CPlaybackRecordListDlg.h"

#include "CPlaybackRecordList.h"

#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "telvo/TelvoClient.h"
#include "widgets/FramelessDialogFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

CPlaybackRecordListDlg::CPlaybackRecordListDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(tr("PlayFile Backup"));
    // The title and the way out are the dialog's own, as for the program's other
    // dialogs: a desktop without a window manager draws neither.
    new FramelessDialogFrame(this);
    auto* layout = new QGridLayout(this);
    // The layout knows nothing of the title bar, so the top margin has to keep the channel box
    // below it.
    layout->setContentsMargins(10, FramelessDialogFrame::kTitleBarBottom + 10, 10, 10);
    layout->setSpacing(6);
    m_channelBox = new QComboBox(this);
    m_channelBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_channelBox->setFixedSize(120, 30);
    auto* filler = new QWidget(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    filler->setFixedHeight(30);
    m_recordList = new CPlaybackRecordList(this);
    layout->addWidget(m_channelBox, 0, 0);
    layout->addWidget(filler, 0, 1);
    layout->addWidget(m_recordList, 1, 0, 1, 2);
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setMinimumSize(80, 30);
    // The only push button: as the default, Enter on a row or in the channel box would
    // close the list.
    m_closeButton->setAutoDefault(false);
    layout->addWidget(m_closeButton, 2, 0, 1, 2, Qt::AlignHCenter);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    connect(CClient::Instance(), &CClient::sig_queryRecordResult, m_recordList,
            &CPlaybackRecordList::onRecordSearched);
    connect(m_channelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPlaybackRecordListDlg::onChannelChanged);
}

void CPlaybackRecordListDlg::prepare(const QDate& day)
{
    // The day must be stored first: the first addItem into the emptied box makes index 0 current,
    // which starts the query inside the loop below.
    m_queryDate = day;
    const int count = devicelookup::deviceCount();
    m_channelBox->clear();
    for (int i = 0; i < count; ++i)
        m_channelBox->addItem(tr("Channel") + QString::number(i + 1));
    // Index 0 is already current after the loop, so this starts no second query.
    m_channelBox->setCurrentIndex(0);
}

void CPlaybackRecordListDlg::onChannelChanged(int index)
{
    // Clearing a filled box reports index -1, which is no channel to query.
    if (index < 0)
        return;
    m_currentChannel = index;
    m_recordList->onClearRecordList();
    m_recordList->beginFill();
    CClient::Instance()->queryRecordByDate(index, m_queryDate);
    m_recordList->endFill();
}

#include "moc_CPlaybackRecordListDlg.cpp"
