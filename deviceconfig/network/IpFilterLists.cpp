/*
 * Copies both address lists out of the record, edits the copy and writes it back only in store().
 * Adding and deleting go through used() and setUsed(), which close gaps between addresses, while
 * load() keeps the slots as the record has them.
 */
#include "IpFilterLists.h"

#include "telvo/wire/NetworkServiceLayouts.h"

#include <QtEndian>

namespace IpFilter = kova::layout::IpFilter;

namespace {

int32_t listStart(IpFilterLists::List list)
{
    return list == IpFilterLists::Banned ? IpFilter::banned : IpFilter::trusted;
}

} // namespace

void IpFilterLists::load(const kova::wire::RecordView& record)
{
    for (List list : {Banned, Trusted}) {
        for (int i = 0; i < kSlots; ++i) {
            // The record holds addresses in network order, so bytes 0A 00 00 05 become 0x0A000005.
            // A field that does not yield four bytes counts as a free slot.
            const std::vector<uint8_t> b = record.bytes(IpFilter::slot(listStart(list), i));
            m_slots[list][size_t(i)] = b.size() == 4 ? qFromBigEndian<quint32>(b.data()) : 0;
        }
    }
}

void IpFilterLists::store(kova::wire::RecordView& record) const
{
    for (List list : {Banned, Trusted}) {
        for (int i = 0; i < kSlots; ++i) {
            uint8_t b[4];
            qToBigEndian(m_slots[list][size_t(i)], b);
            record.setBytes(IpFilter::slot(listStart(list), i), b, 4);
        }
    }
}

QVector<quint32> IpFilterLists::used(List list) const
{
    QVector<quint32> out;
    for (quint32 address : m_slots[list])
        if (address != 0)
            out << address;
    return out;
}

IpFilterLists::Added IpFilterLists::add(List list, quint32 address,
                                        const QList<quint32>& hostAddresses)
{
    if (address == 0)
        return Added::NotAnAddress;
    if (hostAddresses.contains(address))
        return Added::HostAddress;
    // Free slots cannot match, because 0 was refused above.
    for (size_t i = 0; i < size_t(kSlots); ++i) {
        if (m_slots[Banned][i] == address)
            return Added::InBanned;
        if (m_slots[Trusted][i] == address)
            return Added::InTrusted;
    }
    QVector<quint32> addresses = used(list);
    if (addresses.size() >= kSlots)
        return Added::ListFull;
    addresses << address;
    setUsed(list, addresses);
    return Added::Yes;
}

bool IpFilterLists::remove(List list, const QVector<int>& rows)
{
    if (rows.isEmpty())
        return false;
    // Rows count used addresses, not slots: with slots A, 0, B, row 1 is B. Rows past the end are
    // ignored.
    const QVector<quint32> before = used(list);
    QVector<quint32> kept;
    for (int row = 0; row < before.size(); ++row)
        if (!rows.contains(row))
            kept << before[row];
    setUsed(list, kept);
    return true;
}

QByteArray IpFilterLists::bytes() const
{
    return QByteArray(reinterpret_cast<const char*>(m_slots.data()), int(sizeof(m_slots)));
}

void IpFilterLists::setUsed(List list, const QVector<quint32>& addresses)
{
    // Cleared first, or a shorter list would leave old addresses behind its end.
    m_slots[list].fill(0);
    for (int i = 0; i < addresses.size() && i < kSlots; ++i)
        m_slots[list][size_t(i)] = addresses[i];
}
