// HTTP GETs on the network worker against a cpp-httplib server on 127.0.0.1. Waits poll the request
// under a wall-clock cap that only guards against hangs.
#include "platform/net/web/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/net/web/WebRequestWorker.h"
#include "tests/support/SilentPort.h"

namespace {

using net::WebRequestResult;

// Returns as soon as the condition holds and false once the cap has passed. The condition is
// polled on the calling thread, so any state it shares with server threads needs its own lock.
bool WaitFor(const std::function<bool()>& done, double capSeconds = 10.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// Gives each test its own server on its own thread. The mutex guards what the server's handlers
// share with the test: seenHeader, hanging and release. A worker local to a test body is destroyed
// before TearDown runs, so a request to /hang is still unanswered at that moment.
class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/ok", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      seenHeader = req.get_header_value("X-Test");
      res.set_content("hello", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no", "text/plain");
    });
    server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(2000, 'x'), "text/plain");
    });
    // Counts its arrival, then holds the answer back until TearDown sets release. The wait gives
    // up the mutex while it sleeps, so the test can read hanging and other handlers can run. The
    // predicate also covers a release set before the wait begins.
    server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex);
      ++hanging;
      released.wait(lock, [this] { return release; });
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known here. A failed bind gives a
    // negative number, which is why port is an int and is narrowed only in Options.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    // Tests connect straight after SetUp and TearDown calls stop, so both need the server to be in
    // its loop already.
    ASSERT_TRUE(WaitFor([this] { return server.is_running(); }));
  }
  void TearDown() override {
    {
      // Set under the mutex so that a handler which has just found release false cannot miss the
      // notification before it goes to sleep.
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    // The handlers are released first because the listening thread finishes its running handlers
    // before it ends. One still blocked in /hang would keep the join from returning.
    server.stop();
    thread.join();
  }

  net::WebRequestOptions Options(const std::string& path) {
    net::WebRequestOptions options;
    options.host = "127.0.0.1";
    options.port = static_cast<std::uint16_t>(port);
    options.path = path;
    return options;
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  int hanging = 0;
  std::string seenHeader;
};

TEST_F(WebRequestTest, ResultsByAnswer) {
  struct Case {
    // Each row pairs a path and a body cap with the expected outcome. For /big the body of 2000
    // bytes exceeds the cap of 1000, yet the status is still 200, because the status line arrives
    // before the body is given up.
    const char* path;
    std::size_t maxBody;
    WebRequestResult result;
    int status;
  };
  const Case cases[] = {
      {"/ok", 8u << 20, WebRequestResult::Success, 200},
      {"/missing", 8u << 20, WebRequestResult::ProtocolError, 404},
      {"/moved", 8u << 20, WebRequestResult::ProtocolError, 302},  // no redirects
      {"/big", 1000, WebRequestResult::DataProcessingError, 200},   // abandoned past the cap
  };
  // One worker serves all the rows in turn, so this also shows that a failed request does not
  // spoil the next one.
  net::WebRequestWorker worker;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto options = Options(c.path);
    options.maxBodyBytes = c.maxBody;
    auto request = worker.Get(options);
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(WaitFor([&] { return request->Done(); }));
    EXPECT_EQ(request->Result(), c.result);
    EXPECT_EQ(request->Status(), c.status);
  }
}

TEST_F(WebRequestTest, SendsItsHeadersAndProcessesOnTheWorker) {
  net::WebRequestWorker worker;
  auto options = Options("/ok");
  options.headers = {{"X-Test", "yes"}};
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> offMain{false};
  // The step receives the whole body, and what it returns becomes the request's value. It captures
  // locals by reference, so the test must not leave this scope while the step could still run.
  options.process = [&](const std::string& body, std::string&) -> std::shared_ptr<void> {
    offMain = std::this_thread::get_id() != mainThread;
    return std::make_shared<std::string>(body + "!");
  };
  auto request = worker.Get(options);
  ASSERT_TRUE(WaitFor([&] { return request->Done(); }));
  EXPECT_EQ(request->Result(), WebRequestResult::Success);
  // The value is held as a shared_ptr<void>, which carries no type to check, so the type named
  // here must be the one the process step made.
  EXPECT_EQ(*request->Value<std::string>(), "hello!");
  EXPECT_TRUE(offMain);
  std::lock_guard lock(mutex);
  EXPECT_EQ(seenHeader, "yes");
}

TEST_F(WebRequestTest, AFailedProcessStepIsADataError) {
  net::WebRequestWorker worker;
  auto options = Options("/ok");
  options.process = [](const std::string&, std::string& error) -> std::shared_ptr<void> {
    // A null return marks the step as failed, and the text left in error becomes the request's
    // Error. The HTTP exchange itself succeeded, so this is a data error and not a protocol error.
    error = "not Base64";
    return nullptr;
  };
  auto request = worker.Get(options);
  ASSERT_TRUE(WaitFor([&] { return request->Done(); }));
  EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
  EXPECT_EQ(request->Error(), "not Base64");
}

TEST_F(WebRequestTest, ConnectionErrors) {
  net::WebRequestWorker worker;
  const testsupport::SilentPort closed(testsupport::SilentPort::Protocol::Tcp);
  auto refused = Options("/ok");
  refused.port = closed.Port();
  auto slow = Options("/hang");
  slow.readTimeout = 0.2;
  auto a = worker.Get(refused);
  auto b = worker.Get(slow);
  ASSERT_TRUE(WaitFor([&] { return a->Done() && b->Done(); }));
  EXPECT_EQ(a->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(b->Result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, AbandoningStopsTheRequestAndDiscardsItsResult) {
  auto worker = std::make_unique<net::WebRequestWorker>();
  auto request = worker->Get(Options("/hang"));
  // Waits until the server has entered the handler, so that Abandon meets a request in flight and
  // not one still in the queue.
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard lock(mutex);
    return hanging == 1;
  }));
  request->Abandon();
  auto next = worker->Get(Options("/ok"));
  ASSERT_TRUE(WaitFor([&] { return next->Done(); }));  // the worker was freed from the hang
  EXPECT_EQ(next->Result(), WebRequestResult::Success);
  // An abandoned request does not become done, so code that polls Done alone would wait forever on
  // it.
  EXPECT_FALSE(request->Done());
  EXPECT_TRUE(request->Abandoned());
}

TEST_F(WebRequestTest, TheQueueHoldsEight) {
  net::WebRequestWorker worker;
  std::vector<std::shared_ptr<net::WebRequest>> requests;
  for (std::size_t i = 0; i < net::WebRequestWorker::kQueueLimit; ++i) {
    // None of these can complete while the test runs, so no slot is freed by a finished request.
    // The one being carried out has to count towards the limit too, or the extra Get below could
    // be accepted once the worker had taken the first.
    requests.push_back(worker.Get(Options("/hang")));
    ASSERT_NE(requests.back(), nullptr);
  }
  EXPECT_EQ(worker.Get(Options("/ok")), nullptr);
  // Destruction abandons them all and joins without waiting for the server.
}

}  // namespace
