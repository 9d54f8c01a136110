#pragma once
// For one scope, the calling thread is held to the files' permission bits as an ordinary user is:
// root's overrides (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) leave its effective capabilities and
// come back at the end of the scope. A test run as root can then meet a device it may not open.
// Capabilities belong to a thread: what the scope covers must run on the thread that made it.

#include <QString>

class PermissionBitsOnly {
public:
    PermissionBitsOnly();
    ~PermissionBitsOnly();
    PermissionBitsOnly(const PermissionBitsOnly&) = delete;
    PermissionBitsOnly& operator=(const PermissionBitsOnly&) = delete;

    // False (with the reason) when the capabilities could not be read or changed.
    bool ok(QString* why = nullptr) const;

private:
    bool m_dropped = false;
    bool m_ok = false;
    unsigned m_effective = 0;
    QString m_why;
};
