#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>

// Work that must not hold up the main thread (decoding a picture, reading a
// large file) runs on Qt's global thread pool; the main thread co_awaits the
// future (QCoro) and continues with the result. The work must not touch
// models, widgets or anything else of the main thread.
namespace OffMainThread {

template <typename Work>
QFuture<std::invoke_result_t<Work>> run(Work work)
{
    using T = std::invoke_result_t<Work>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        if constexpr (std::is_void_v<T>)
            work();
        else
            promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace OffMainThread
