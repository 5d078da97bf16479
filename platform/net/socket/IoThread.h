#pragma once
// One asio io_context run by one thread. Every operation of its sockets runs there; other threads post
// to it. Sockets must not outlive it: destruction stops the context and joins the thread.
#include <functional>
#include <memory>
#include <thread>

namespace asio {
class io_context;
}

namespace net {

class IoThread {
 public:
  IoThread();
  ~IoThread();
  IoThread(const IoThread&) = delete;
  IoThread& operator=(const IoThread&) = delete;

  asio::io_context& Context();
  bool InThisThread() const;
  void Post(std::function<void()> job);
  // Runs the job on the I/O thread and waits for it; runs it at once when called from there.
  void Run(const std::function<void()>& job);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
};

}  // namespace net
