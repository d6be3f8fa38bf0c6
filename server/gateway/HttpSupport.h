#pragma once

#include "ApiError.h"
#include "Claims.h"
#include "PgPool.h"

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

// The surface an address belongs to, by its first segments.
ErrorShape shapeOf(const std::string& path);

// The refusal of an address no route serves, in the surface's own terms:
// 405 when `allowed` names the methods that are served there, else 404.
ApiError unserved(const httplib::Request& request, ErrorShape shape, const std::vector<std::string>& allowed);

void replyJson(httplib::Response& response, int status, const QByteArray& body);
// Takes the body over: a pull's reply is megabytes.
void replyJson(httplib::Response& response, int status, std::string&& body);

// The query string's parameters in order, decoded as HTML forms encode them:
// "%XX" escapes, and "+" for a space (a literal plus arrives as "%2B").
std::vector<std::pair<std::string, std::string>> queryParameters(const std::string& target);
std::string formDecode(std::string_view text);

// The token the request carries: "Authorization: Bearer" first, else the
// "apikey" header; verified against the secret.
Result<Claims> claims(const httplib::Request& request, const QByteArray& secret);

// "Prefer" tokens such as "return=representation"; true if present.
bool prefers(const httplib::Request& request, std::string_view token);

QString header(const httplib::Request& request, const char* name);

// Whose shares of the connection pool a request draws on: the user it runs
// as and the client's address. A signed-in user's address counts only where
// the gateway tells clients apart (behind the proxy, which names each
// client); on its own it is reached over loopback alone, where every client
// has the one address.
PgPool::Holder poolHolder(const httplib::Request& request, const Claims& claims, bool clientsApart);

} // namespace HttpSupport
