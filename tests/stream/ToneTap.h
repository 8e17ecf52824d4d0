// A main output's tap fed at the real-time pace by a thread of its own, as a render feeds
// it: a sine in 10 ms blocks. Tests of the stream run without the engine on it.
#pragma once

#include "audio/OutputTap.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

class ToneTap {
 public:
  explicit ToneTap(double hz = 440.0, int rate = 44100) : hz_(hz), rate_(rate) {
    thread_ = std::thread([this] { Run(); });
  }
  ~ToneTap() {
    stop_ = true;
    thread_.join();
  }
  OutputTap& Tap() { return tap_; }
  void SetHz(double hz) { hz_.store(hz); }

 private:
  void Run() {
    const int block = rate_ / 100;
    std::vector<float> b(size_t(block) * 2);
    double phase = 0;
    auto next = std::chrono::steady_clock::now();
    while (!stop_.load()) {
      const double step = 2.0 * std::numbers::pi * hz_.load() / rate_;
      for (int i = 0; i < block; ++i) {
        const float v = 0.4f * float(std::sin(phase));
        phase += step;
        b[size_t(2 * i)] = v;
        b[size_t(2 * i + 1)] = v;
      }
      tap_.Feed(b.data(), block, rate_);
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
    }
  }

  OutputTap tap_;
  std::atomic<double> hz_;
  const int rate_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
