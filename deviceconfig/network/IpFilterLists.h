// The IP filter's working copy: the banned and the trust list, 64 slots each
// (0 a free slot), and the rules for adding and deleting addresses. Addresses
// are IPv4 values in host order (10.0.0.5 is 0x0A000005).
#pragma once

#include "telvo/wire/RecordView.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <array>

class IpFilterLists
{
public:
    enum List { Banned = 0, Trusted = 1 };
    enum class Added { Yes, NotAnAddress, HostAddress, InBanned, InTrusted, ListFull };
    static constexpr int kSlots = 64;

    void load(const kova::wire::RecordView& record);
    // Writes both lists into the record.
    void store(kova::wire::RecordView& record) const;
    // The list's addresses in slot order, free slots left out (the table's rows).
    QVector<quint32> used(List list) const;
    quint32 slot(List list, int i) const { return m_slots[list][size_t(i)]; }
    // Adds `address` to `list`; the list's addresses then fill its first slots.
    // Refused: 0 (no address), one of the computer's own addresses, an address
    // in either list (found by the lower slot, the banned list first at equal
    // slots), a full list.
    Added add(List list, quint32 address, const QList<quint32>& hostAddresses);
    // Deletes the given rows of used(list); the rest fill the first slots.
    // False (nothing changed) when no row is given.
    bool remove(List list, const QVector<int>& rows);
    // Both lists as bytes (for comparing states).
    QByteArray bytes() const;

private:
    void setUsed(List list, const QVector<quint32>& addresses);

    std::array<std::array<quint32, kSlots>, 2> m_slots{};
};
