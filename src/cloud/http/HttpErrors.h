#pragma once
// Errors of cloud operations that pass a transport failure on: the service was
// not reached or the reply broke off (a request error), or the total time per
// request ran out (a time-out, which is not a request error). A reply body
// that cannot be read is a third kind.
#include "cloud/http/CloudHttpClient.h"

#include <stdexcept>

namespace cloud {

class HttpRequestException : public std::runtime_error {
public:
    explicit HttpRequestException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class RequestTimedOutException : public std::runtime_error {
public:
    explicit RequestTimedOutException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class ReplyFormatException : public std::runtime_error {
public:
    explicit ReplyFormatException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Throws the error of a request that got no whole reply.
inline void ThrowUnlessReplied(const HttpReply& reply) {
    if (reply.outcome == HttpOutcome::RequestError)
        throw HttpRequestException(reply.error);
    if (reply.outcome == HttpOutcome::TimedOut)
        throw RequestTimedOutException(reply.error);
}

} // namespace cloud
