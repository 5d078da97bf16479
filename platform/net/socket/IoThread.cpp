/*
 * Runs one asio loop on its own thread and takes work from other threads, either queued without
 * waiting (Post) or waited for (Run). The work guard keeps the loop alive while it has nothing to
 * do.
 */
#include "platform/net/socket/IoThread.h"

#include <asio.hpp>
#include <future>

namespace net {

struct IoThread::Impl {
  asio::io_context context{1};
  asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(context);
};

IoThread::IoThread() : impl_(std::make_unique<Impl>()) {
  thread_ = std::thread([impl = impl_.get()] {
    for (;;) {
      try {
        impl->context.run();
        return;
      } catch (...) {
        // A job must not end the I/O thread; the jobs catch their own, this is the last guard.
      }
    }
  });
}

IoThread::~IoThread() {
  // stop() makes run() return without working through jobs still queued, so a job posted just
  // before destruction may never run.
  impl_->guard.reset();
  impl_->context.stop();
  if (thread_.joinable()) thread_.join();
}

asio::io_context& IoThread::Context() { return impl_->context; }

bool IoThread::InThisThread() const { return impl_->context.get_executor().running_in_this_thread(); }

void IoThread::Post(std::function<void()> job) { asio::post(impl_->context, std::move(job)); }

void IoThread::Run(const std::function<void()>& job) {
  // Posting and waiting from the I/O thread would block the one thread able to run the job.
  if (InThisThread()) {
    job();
    return;
  }
  std::promise<void> done;
  auto finished = done.get_future();
  asio::post(impl_->context, [&] {
    job();
    done.set_value();
  });
  finished.wait();
}

}  // namespace net
