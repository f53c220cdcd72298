#include "platform/InstanceLock.h"

#include "platform/PlatformLogging.h"

#include <QCryptographicHash>
#include <QDebug>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kova::platform {

InstanceLock::InstanceLock(const QString& name)
{
    // An abstract address starts with a zero byte. A digest keeps any name within the
    // address's 107 bytes.
    m_address = QByteArray(1, '\0') + QByteArrayLiteral("kova-instance-") +
                QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
}

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::State InstanceLock::take()
{
    if (m_socket != -1)
        return State::Taken;
    // Close-on-exec: a program started by the holder must not keep the name after the
    // holder ends.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket == -1) {
        qCWarning(lcPlatform) << "Instance lock: no socket:" << std::strerror(errno);
        return State::Unavailable;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, m_address.constData(), static_cast<size_t>(m_address.size()));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + m_address.size());
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        m_socket = socket;
        return State::Taken;
    }
    const int error = errno;
    ::close(socket);
    if (error == EADDRINUSE)
        return State::HeldElsewhere;
    qCWarning(lcPlatform) << "Instance lock: cannot bind:" << std::strerror(error);
    return State::Unavailable;
}

void InstanceLock::release()
{
    if (m_socket != -1) {
        ::close(m_socket);
        m_socket = -1;
    }
}

} // namespace kova::platform
