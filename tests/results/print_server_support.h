// Support of the print tests: an environment setting held for a test, and a
// print server of the test's own on a loopback port.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace print_test {

// Sets an environment variable for the life of the object; what was there
// before comes back after.
class EnvSetting {
public:
    EnvSetting(const char* name, const std::string& value) : name_(name)
    {
        if (const char* was = std::getenv(name))
            before_ = was;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvSetting()
    {
        if (before_)
            ::setenv(name_.c_str(), before_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    std::string name_;
    std::optional<std::string> before_;
};

// A listening socket on a loopback port, named to libcups as the print
// server (CUPS_SERVER) for the life of the object.
class LoopbackPrintServer {
public:
    LoopbackPrintServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd_, 16) == 0
              && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
        if (ok_)
            server_.emplace("CUPS_SERVER", "127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));
    }
    ~LoopbackPrintServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LoopbackPrintServer(const LoopbackPrintServer&) = delete;
    LoopbackPrintServer& operator=(const LoopbackPrintServer&) = delete;

    bool ok() const { return ok_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    bool ok_ = false;
    std::optional<EnvSetting> server_;
};

} // namespace print_test
