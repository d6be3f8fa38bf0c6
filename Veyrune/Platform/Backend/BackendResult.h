#pragma once

#include "BackendError.h"

#include "Veyrune/Platform/Foundation/Result.h"

// The outcome of a backend call: a value, or the BackendError that says why not.
template <typename T>
using BackendResult = Result<T, BackendError>;
