/*
 * The constructor takes the two override bits out of the thread's effective capabilities and the
 * destructor puts the saved word back. The outcome stays in m_ok and m_why for ok() to report,
 * while m_dropped alone decides whether there is anything to restore.
 */
#include "PermissionBitsOnly.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The first word of the capability sets holds both overrides; the second is left as it is.
bool readCaps(__user_cap_data_struct (&data)[2])
{
    // Pid 0 means the calling thread, and version 3 of the interface fills two data structs, hence
    // the array of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool writeCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

PermissionBitsOnly::PermissionBitsOnly()
{
    __user_cap_data_struct data[2]{};
    if (!readCaps(data)) {
        m_why = QStringLiteral("capget: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_effective = data[0].effective;
    if ((m_effective & kOverrides) == 0) {
        m_ok = true; // an ordinary user already
        return;
    }
    // Only the effective bits go; the permitted ones stay, and without them the destructor could
    // not raise the overrides again.
    data[0].effective &= ~kOverrides;
    if (!writeCaps(data)) {
        m_why = QStringLiteral("capset: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_dropped = true;
    m_ok = true;
}

PermissionBitsOnly::~PermissionBitsOnly()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2]{};
    if (readCaps(data)) {
        data[0].effective = m_effective;
        writeCaps(data);
    }
}

bool PermissionBitsOnly::ok(QString* why) const
{
    if (why)
        *why = m_why;
    return m_ok;
}
