// Automatic-address proposals: the library's answer 1/13 carries the proposed
// address; the client keeps a copy per device for the address dialog, so that no
// thread of the library ever writes into a record of the dialog.
#include "CClient.h"

#include <QMutexLocker>

void CClient::storeAddressProposal(long device, int result, const void* record)
{
    QMutexLocker lock(&m_proposalMutex);
    if (result == 1 && record)
        m_addressProposals.insert(device, *static_cast<const Telvo_LanDeviceInfo*>(record));
    else
        m_addressProposals.remove(device);
}

bool CClient::autoAddressProposal(long device, Telvo_LanDeviceInfo* out) const
{
    QMutexLocker lock(&m_proposalMutex);
    const auto it = m_addressProposals.constFind(device);
    if (it == m_addressProposals.constEnd())
        return false;
    if (out)
        *out = it.value();
    return true;
}
