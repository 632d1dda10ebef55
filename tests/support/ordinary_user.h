#pragma once

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN

namespace orvane::test {

// A process cannot change its user on Windows: there the whole suite runs as an ordinary user
// (scripts/test-windows sees to it under Wine), so this guard has nothing to do.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString&) { }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
};

}  // namespace orvane::test

#else

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace orvane::test {

// File permissions do not bind root, and tests may run as root (CI does). While this guard
// lives, a root process acts as the ordinary user "nobody", owner of everything in `folder`, so
// a write-protected file there is as protected as on a user's machine. The saved user ID stays
// root, which lets the destructor return. Without root this does nothing.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString& folder)
    {
        if (geteuid() != 0) {
            return;
        }
        const std::filesystem::path root = folder.toStdString();
        giveTo(root);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            giveTo(entry.path());
        }
        EXPECT_EQ(setresgid(kNobody, kNobody, 0), 0);
        EXPECT_EQ(setresuid(kNobody, kNobody, 0), 0);
        active_ = true;
    }

    ~OrdinaryUser()
    {
        if (active_) {
            EXPECT_EQ(setresuid(0, 0, 0), 0);
            EXPECT_EQ(setresgid(0, 0, 0), 0);
        }
    }

    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;

    static void giveTo(const std::filesystem::path& path)
    {
        EXPECT_EQ(lchown(path.c_str(), kNobody, kNobody), 0) << path;
    }

    bool active_ = false;
};

}  // namespace orvane::test

#endif
