#pragma once
// A job run when the scope it was made in ends, however it ends (a return or an exception):
// a restored cursor, notifications switched back on, a restriction lifted.

#include <utility>

namespace platform {

template <class Job>
class ScopeExit {
  public:
    explicit ScopeExit(Job job) : job_(std::move(job)) {}
    ~ScopeExit() { job_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    Job job_;
};

}  // namespace platform
