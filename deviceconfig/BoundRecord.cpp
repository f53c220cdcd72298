/*
 * Keeps two buffers of one fixed size, the record as received and the last one written, and passes
 * them through the form's binding table.
 */
#include "BoundRecord.h"

BoundRecord::BoundRecord(QWidget* form, int size, const char* context)
    : m_received(qMax(size, 0), '\0'), m_record(m_received), m_table(form, context)
{
}

void BoundRecord::load(const QByteArray& received)
{
    // Read before the next line replaces it: with size 16, 10 received bytes gain 6 zeros.
    const int size = m_received.size();
    m_received = received.left(size);
    if (m_received.size() < size)
        m_received.append(QByteArray(size - m_received.size(), '\0'));
    m_record = m_received;
    m_table.fill(m_record.constData(), size);
}

QString BoundRecord::save()
{
    QByteArray written = m_received;
    const QString failure =
        m_table.save(written.data(), written.size(), RecordBinding::SaveInto::ReceivedCopy);
    if (failure.isEmpty())
        m_record = written;
    return failure;
}
