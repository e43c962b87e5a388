// A job handed to a print service through the real libcups calls, the
// service being a stand-in of the test's own on a loopback port: it answers
// each request as the case says, when the case says. What the participant
// is told must be what happened to the job.
#include "results/printing.h"

#include "print_server_support.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <sys/socket.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string s(const QString& q)
{
    return q.toStdString();
}

// How the stand-in answers one operation: after `delay_ms`, with `status`
// and, where given, its own words.
struct Answer {
    int delay_ms = 0;
    ipp_status_t status = IPP_STATUS_OK;
    const char* message = nullptr;
};

// A print service on a loopback port, named to libcups by CUPS_SERVER. Each
// connection is served on a thread of its own; the operations it was asked
// for, and the jobs cancelled, are kept.
class StandInService {
public:
    explicit StandInService(std::function<Answer(ipp_op_t)> answer) : answer_(std::move(answer))
    {
        if (listener_.ok())
            acceptor_ = std::thread([this] { accept_all(); });
    }
    ~StandInService()
    {
        stopping_ = true;
        if (listener_.ok())
            ::shutdown(listener_.fd(), SHUT_RDWR);
        if (acceptor_.joinable())
            acceptor_.join();
        for (std::thread& t : served_)
            t.join();
    }
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    bool ok() const { return listener_.ok(); }
    std::vector<ipp_op_t> asked()
    {
        std::lock_guard<std::mutex> g(lock_);
        return asked_;
    }
    std::vector<int> cancelled()
    {
        std::lock_guard<std::mutex> g(lock_);
        return cancelled_;
    }
    // Waits up to `ms` for a job to be cancelled.
    bool cancel_within(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (cancelled().empty() && clock.elapsed() < ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return !cancelled().empty();
    }

    static constexpr int k_job_id = 42;

private:
    void accept_all()
    {
        while (!stopping_) {
            http_t* http = httpAcceptConnection(listener_.fd(), 1);
            if (!http)
                break;
            std::lock_guard<std::mutex> g(lock_);
            served_.emplace_back([this, http] {
                serve(http);
                httpClose(http);
            });
        }
    }

    void serve(http_t* http)
    {
        for (;;) {
            char uri[1024];
            if (httpReadRequest(http, uri, sizeof uri) != HTTP_STATE_POST)
                return;
            http_status_t status;
            while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
            }
            if (status != HTTP_STATUS_OK)
                return;
            if (httpGetExpect(http) == HTTP_STATUS_CONTINUE)
                httpWriteResponse(http, HTTP_STATUS_CONTINUE);
            ipp_t* request = ippNew();
            ipp_state_t state;
            while ((state = ippRead(http, request)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
            }
            if (state == IPP_STATE_ERROR) {
                ippDelete(request);
                return;
            }
            char buffer[8192];
            while (httpRead2(http, buffer, sizeof buffer) > 0) {
            } // the document, where one came
            const ipp_op_t op = ippGetOperation(request);
            const Answer a = answer_(op);
            {
                std::lock_guard<std::mutex> g(lock_);
                asked_.push_back(op);
                if (op == IPP_OP_CANCEL_JOB)
                    if (ipp_attribute_t* id = ippFindAttribute(request, "job-id", IPP_TAG_INTEGER))
                        cancelled_.push_back(ippGetInteger(id, 0));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(a.delay_ms));
            ipp_t* response = ippNewResponse(request);
            ippSetStatusCode(response, a.status);
            if (a.message)
                ippAddString(response, IPP_TAG_OPERATION, IPP_TAG_TEXT, "status-message", nullptr, a.message);
            if (op == IPP_OP_CREATE_JOB && a.status == IPP_STATUS_OK)
                ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", k_job_id);
            httpClearFields(http);
            httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
            httpSetLength(http, ippLength(response));
            const bool written = httpWriteResponse(http, HTTP_STATUS_OK) == 0;
            while (written && (state = ippWrite(http, response)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
            }
            httpFlushWrite(http);
            ippDelete(request);
            ippDelete(response);
        }
    }

    std::function<Answer(ipp_op_t)> answer_;
    print_test::LoopbackPrintServer listener_;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex lock_;
    std::vector<std::thread> served_;
    std::vector<ipp_op_t> asked_;
    std::vector<int> cancelled_;
};

class PrintServiceJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        QFile f(copy_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n% a stand-in document\n%%EOF\n");
    }
    QTemporaryDir dir_;
    const QString copy_ = dir_.filePath(QStringLiteral("copy.pdf"));
};

TEST_F(PrintServiceJob, WhatTheServiceDidIsWhatIsTold)
{
    using J = JobAnswer::Outcome;
    struct Case {
        const char* what;
        Answer create;
        Answer send;
        J outcome;
        const char* reason;
        bool cancelled; // the job it made is cancelled
    };
    const std::vector<Case> cases = {
        {"taken", {}, {}, J::Taken, "", false},
        {"refused when asked to make the job",
         {0, IPP_STATUS_ERROR_NOT_POSSIBLE, "Quota limit reached."},
         {},
         J::Refused,
         "Quota limit reached.",
         false},
        // An error of the service's own, with its words: its refusal, not a
        // service out of reach; the job it made goes.
        {"an error of its own on the document",
         {},
         {0, IPP_STATUS_ERROR_INTERNAL, "The printer is on fire."},
         J::Refused,
         "The printer is on fire.",
         true},
        // Taken well after the limit: cancelled, and told as no answer.
        {"the document taken too late", {}, {2500, IPP_STATUS_OK, nullptr}, J::NoAnswer, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInService service([&c](ipp_op_t op) {
            if (op == IPP_OP_CREATE_JOB)
                return c.create;
            if (op == IPP_OP_SEND_DOCUMENT)
                return c.send;
            return Answer{};
        });
        ASSERT_TRUE(service.ok());
        // Off the window's thread, as the program asks: libcups reads its
        // server once a thread.
        JobAnswer job;
        std::thread([&] {
            job = submit_pdf_job(QStringLiteral("office"), copy_, QStringLiteral("Payment Schedule"), 700);
        }).join();
        EXPECT_EQ(job.outcome, c.outcome) << s(job.reason);
        EXPECT_EQ(s(job.reason), c.reason);
        EXPECT_EQ(job.job_id, c.outcome == J::Taken ? StandInService::k_job_id : 0);
        if (c.cancelled) {
            EXPECT_TRUE(service.cancel_within(5000));
            EXPECT_EQ(service.cancelled(), std::vector<int>{StandInService::k_job_id});
        } else {
            EXPECT_EQ(service.cancelled(), std::vector<int>{});
        }
    }
}

// The default printer asked of the service over the program's own
// connection: its name and state as the service tells them.
TEST_F(PrintServiceJob, TheDefaultPrinterIsAskedOfTheService)
{
    StandInService service([](ipp_op_t) { return Answer{}; });
    ASSERT_TRUE(service.ok());
    PrinterFacts facts;
    std::thread([&] { facts = query_default_printer(2000); }).join();
    // The stand-in names no printer: the service answered, and has none.
    EXPECT_EQ(facts.lookup, PrinterFacts::Lookup::NoDefault);
    const std::vector<ipp_op_t> asked = service.asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), IPP_OP_CUPS_GET_DEFAULT);
}

} // namespace
