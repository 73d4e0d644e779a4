#pragma once

#include <cstddef>
#include <functional>

// work(0) .. work(count - 1), each once, on up to threads threads, the calling one among them; returns when
// all are done. For the long passes over a year's record answer whose items touch nothing in common.
void RunSpread(size_t count, size_t threads, const std::function<void(size_t)>& work);
