#pragma once

#include "ApiError.h"
#include "Claims.h"

#include "Veyrune/Platform/Foundation/Result.h"

#include <httplib.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The reply shapes of the four surfaces, as the hosted backend writes them.
enum class ErrorShape { Rest, Auth, Storage, Functions };

namespace HttpSupport {

// Runs a handler and turns a thrown ApiError into the surface's error reply;
// anything else becomes a 500 with a log line.
void guarded(const httplib::Request& request, httplib::Response& response, ErrorShape shape,
    const std::function<void()>& handler);

QByteArray errorBody(const ApiError& error, ErrorShape shape);

void replyJson(httplib::Response& response, int status, const QByteArray& body);

// The query string's parameters in order, percent-decoded; "+" stays "+" so
// that timestamps with an offset arrive intact.
std::vector<std::pair<std::string, std::string>> queryParameters(const std::string& target);
std::string percentDecode(std::string_view text);

// The token the request carries: "Authorization: Bearer" first, else the
// "apikey" header; verified against the secret.
Result<Claims> claims(const httplib::Request& request, const QByteArray& secret);

// "Prefer" tokens such as "return=representation"; true if present.
bool prefers(const httplib::Request& request, std::string_view token);

QString header(const httplib::Request& request, const char* name);

} // namespace HttpSupport
