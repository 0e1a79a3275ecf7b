/*
 * Collects stateless helpers for random numbers, angles, child objects, short number text and byte
 * order, followed by two network lookups. The lookups are routines: each starts a task, waits
 * until it completes without blocking, then stores its outcome in a shared result that callers
 * read after the routine ends. A failed time lookup leaves DateTime::MinValue there, while a
 * failed location lookup leaves the earlier result as it was.
 */
#include "quarrow/Utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "engine/text/NumberText.h"

namespace Quarrow {

// Must stay in descending order, because NumberToKMB takes the first row that fits.
const std::array<std::pair<int64_t, std::string>, 4> Utils::abbreviations = {{
    {1'000'000'000'000, "T"},
    {1'000'000'000, "B"},
    {1'000'000, "M"},
    {1'000, "K"},
}};

// Position k stands for 1000 to the power k, which is how NumberToKMBWithDot picks its entry.
const std::array<std::string, 10> Utils::suffixes = {"", "K", "M", "B", "T", "AA", "BB", "CC", "DD", "EE"};

bool Utils::Outside(engine::Vector2 point, engine::Vector2 bottomLeft, engine::Vector2 topRight) {
  return point.y > topRight.y || point.x < bottomLeft.x || point.x > topRight.x || point.y < bottomLeft.y;
}

// Box-Muller: two uniform draws give one standard normal z, scaled by stdDev around the midpoint.
// With min 0, max 10, stdDev 2 and z 1.5 the result is 5 + 3 = 8. Values outside the range are
// moved to the nearer end, not drawn again.
double Utils::RandomGaussian(double min, double max, double stdDev, engine::SystemRandom* rand) {
  std::optional<engine::SystemRandom> fresh;
  if (!rand) {
    // Seeded from the shared source, so a run with a fixed seed draws the same numbers.
    auto hi = static_cast<uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
    auto lo = static_cast<uint32_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
    // `fresh` lives until the function returns, so the pointer to the generator inside it stays
    // valid for both draws.
    rand = &fresh.emplace((static_cast<uint64_t>(hi) << 32) | lo);
  }
  // With draws in [0, 1) this gives (0, 1], which keeps the logarithm away from 0.
  double u1 = 1.0 - rand->NextDouble();
  double u2 = 1.0 - rand->NextDouble();
  double z = std::sqrt(-2.0 * std::log(u1)) * std::sin(2.0 * std::numbers::pi * u2);
  double v = (max - min) * 0.5 + min + z * stdDev;
  // Has to come before the clamp, whose behaviour is undefined for reversed bounds. By this point
  // two draws have been taken from `rand`, even when it throws.
  if (min > max) throw std::invalid_argument("min must not be greater than max");
  return std::clamp(v, min, max);
}

int Utils::RandomGaussian(int minInclusive, int maxExclusive, double stdDev, engine::SystemRandom* rand) {
  double v = RandomGaussian(static_cast<double>(minInclusive), static_cast<double>(maxExclusive), stdDev, rand);
  auto floored = static_cast<int64_t>(std::floor(v));
  // The clamp above can return maxExclusive itself: for 0 and 10, a v of 10 floors to 10 and is
  // cut to 9. The subtraction is done in 64 bits so that INT_MIN does not overflow.
  int64_t top = static_cast<int64_t>(maxExclusive) - 1;
  return static_cast<int>(std::max<int64_t>(std::min(floored, top), std::numeric_limits<int>::min()));
}

void Utils::DestroyAllChildren(engine::Transform& transform) {
  // Iterates over a copy of the list, so destroying a child cannot disturb the loop.
  std::vector<engine::Transform*> children = transform.children();
  for (engine::Transform* child : children) engine::Destroy(&child->gameObject());
}

// Not a coroutine itself: the routines start on `mono` during this call, even if the returned
// routine is never run. They run side by side, so waits of 1, 3 and 2 seconds end after about 3.
engine::Routine Utils::WaitAll(engine::Component& mono, std::vector<engine::Routine> routines) {
  std::vector<engine::RoutineHandle> started;
  started.reserve(routines.size());
  for (auto& r : routines) started.push_back(mono.StartCoroutine(std::move(r)));
  return WaitForEach(std::move(started));
}

// Takes the handles by value, because the coroutine outlives the call that made them. Routines
// that have already ended add no wait, and an empty list ends at once.
engine::Routine Utils::WaitForEach(std::vector<engine::RoutineHandle> started) {
  for (const engine::RoutineHandle& handle : started) {
    auto ended = [handle] { return !handle.running(); };
    co_await engine::WaitUntil(ended);
  }
}

// Positive angles turn x towards y: (1, 0) by 90 degrees gives about (0, 1).
engine::Vector2 Utils::RotateVector2(engine::Vector2 v, float degrees) {
  float theta = degrees * 0.017453292f;
  auto c = static_cast<float>(std::cos(static_cast<double>(theta)));
  auto s = static_cast<float>(std::sin(static_cast<double>(theta)));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Utils::Clamp0360(float eulerAngles) {
  // NaN would fail both range tests below and reach the integer cast, which is undefined for it.
  if (!std::isfinite(eulerAngles)) return std::numeric_limits<float>::quiet_NaN();
  float quotient = std::ceil(eulerAngles / 360.f);
  float a;
  // Beyond the 32-bit range the ceiling cannot be held as an integer; the float remainder is exact.
  if (quotient >= 2147483648.f || quotient < -2147483648.f) {
    a = std::fmod(eulerAngles, 360.f);
  } else {
    auto k = static_cast<int32_t>(quotient);
    a = eulerAngles - static_cast<float>(k) * 360.f;
  }
  // Rounding the quotient up usually leaves a remainder of zero or less: 370 becomes 370 - 720 =
  // -350, then 10; -30 becomes 330; 360 becomes 0.
  if (a < 0) a += 360.f;
  return a;
}

namespace {

// Decimal digits with the current culture's minus sign.
std::string IntegerText(int64_t value) {
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // A 64-bit magnitude has at most 20 digits, so to_chars cannot run out of room. It writes no
  // terminator, hence the string built from the range.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  std::string digits(buf, r.ptr);
  return value < 0 ? engine::Culture::Current()->negativeSign + digits : digits;
}

}  // namespace

std::string Utils::NumberToKMB(int64_t number) {
  // The magnitude of INT64_MIN does not fit a signed 64-bit integer; the unsigned one does.
  uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  auto m = static_cast<float>(magnitude);
  for (const auto& [unit, suffix] : abbreviations) {
    // A unit applies from ten times its size, which keeps more digits: 9,999 stays "9999", 12,345
    // becomes "12K". Division truncates towards zero, so -12,345 gives "-12K".
    if (m >= static_cast<float>(unit * 10)) return IntegerText(number / unit) + suffix;
  }
  return IntegerText(number);
}

std::string Utils::NumberToKMBWithDot(float n) {
  // Written as a negated test so that NaN is caught along with zero and negative numbers.
  if (!(n > 0) || std::isinf(n)) return "0";
  auto e = static_cast<int>(std::floor(static_cast<float>(std::log10(static_cast<double>(n)))));
  // 1,500 has exponent 3, so k is 1 and the value becomes 1.5 with "K". Tiny fractions clamp to no
  // suffix, and numbers beyond the last suffix keep it with a larger value in front.
  int k = std::clamp(e / 3, 0, static_cast<int>(suffixes.size()) - 1);
  float v = n / static_cast<float>(std::pow(10.0, 3.0 * k));
  return engine::text::FormatPattern(v, "0.##") + suffixes[static_cast<size_t>(k)];
}

// Most significant byte first: 258 gives 0, 0, 1, 2. Negative numbers keep their two's complement
// bits.
std::vector<uint8_t> Utils::GetBytes(int32_t i) {
  auto u = static_cast<uint32_t>(i);
  return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
          static_cast<uint8_t>(u)};
}

// Reverses the caller's buffer in place and leaves it so; a second call on the same bytes reads
// them in the other order. Bytes 0, 0, 1, 2 become 2, 1, 0, 0 and give 258. In a longer span the
// last four bytes count.
int32_t Utils::GetInt(std::span<uint8_t> bytes) {
  if (bytes.size() < 4)
    throw std::invalid_argument("GetInt needs at least 4 bytes, got " + std::to_string(bytes.size()));
  std::reverse(bytes.begin(), bytes.end());
  uint32_t u = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
               (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return static_cast<int32_t>(u);
}

}  // namespace Quarrow

// --- network time and IP geolocation ---------------------------------------------------------

namespace Quarrow {
namespace {

constexpr const char* kDefaultTimeHost = "https://www.google.com";
constexpr const char* kDefaultLocationHost = "http://ip-api.com";
// Replies are matched to IpAndLocationData by member name, so a new member filled from the reply
// must be requested here too.
constexpr const char* kLocationTarget =
    "/json?fields=query,status,countryCode,regionName,city,timezone,offset,currency&lang=en";
constexpr const char* kHttpDateFormat = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

// An unset or empty variable selects the fallback. Trailing slashes are dropped so that a path
// starting with a slash can be appended.
std::string HostSetting(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  std::string host = v && *v ? v : fallback;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

// Only reached for statuses of 400 and above.
const char* ReasonPhrase(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 406: return "Not Acceptable";
    case 407: return "Proxy Authentication Required";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 411: return "Length Required";
    case 412: return "Precondition Failed";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 416: return "Range Not Satisfiable";
    case 417: return "Expectation Failed";
    case 418: return "I'm a teapot";
    case 421: return "Misdirected Request";
    case 422: return "Unprocessable Entity";
    case 423: return "Locked";
    case 424: return "Failed Dependency";
    case 425: return "Too Early";
    case 426: return "Upgrade Required";
    case 428: return "Precondition Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 451: return "Unavailable For Legal Reasons";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    case 506: return "Variant Also Negotiates";
    case 507: return "Insufficient Storage";
    case 508: return "Loop Detected";
    case 510: return "Not Extended";
    case 511: return "Network Authentication Required";
    default: return "Unknown Status";
  }
}

// The local date and time of the reply's "date" header; runs on a worker thread.
engine::DateTime FetchNetworkTime(const std::string& host) {
  // Every std::exception raised inside ends as a log entry and MinValue, so the waiting routine
  // sees failure as a value.
  try {
    auto url = engine::HttpUrl::Parse(host);
    if (!url || url->scheme != "https") throw std::runtime_error("the time host is not an https address: " + host);
    engine::HttpResponse res = engine::Http::Get(host);
    // Only completion is required, not a success status: an error reply with a date header still
    // gives the time.
    if (!res.completed) throw std::runtime_error("network time request failed: " + res.error);
    std::optional<std::string> date = res.headers.Get("date");
    if (!date) throw std::runtime_error("network time reply has no date header");
    std::optional<engine::DateTime> parsed = engine::DateTime::ParseExact(*date, kHttpDateFormat);
    if (!parsed) throw std::runtime_error("network time reply has a date header of another form: " + *date);
    // The header's time is GMT, so it is marked as UTC before the conversion to local time.
    return engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Utc).ToLocalTime();
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
    return engine::DateTime::MinValue();
  }
}

}  // namespace

std::string Utils::TIME_HOST() { return HostSetting("PETHEIST_TIME_HOST", kDefaultTimeHost); }

std::string Utils::LOCATION_HOST() {
  return HostSetting("PETHEIST_LOCATION_HOST", kDefaultLocationHost) + kLocationTarget;
}

engine::Routine Utils::GetTimeFromInternet() {
  // Cleared first, so a result from an earlier lookup is not taken for this one while it is
  // pending.
  internetTimeResult = engine::DateTime::MinValue();
  // The host is read before the worker starts, and the lambda owns its copy.
  engine::Task<engine::DateTime> task = engine::Task<engine::DateTime>::Run([host = TIME_HOST()] {
    return FetchNetworkTime(host);
  });
  auto finished = [task] { return task.IsCompleted(); };
  co_await engine::WaitUntil(finished);
  internetTimeResult = task.IsFaulted() ? engine::DateTime::MinValue() : task.Result();
}

engine::Routine Utils::GetIpAndLocation() {
  engine::Task<engine::HttpResponse> task = engine::Http::GetAsync(LOCATION_HOST());
  auto finished = [task] { return task.IsCompleted(); };
  co_await engine::WaitUntil(finished);
  // A faulted task has no result to read, so an empty response takes its place in the check below.
  engine::HttpResponse res = task.IsFaulted() ? engine::HttpResponse{} : task.Result();
  if (!res.completed || res.status >= 400) {
    std::string error = res.completed ? "HTTP/1.1 " + std::to_string(res.status) + " " + ReasonPhrase(res.status)
                                      : (res.error.empty() ? std::string("request failed") : res.error);
    engine::Debug::LogError(error);
    co_return;
  }
  engine::Debug::Log(res.body);
  IpAndLocationData data;
  engine::JsonStatus read = engine::JsonUtility::FromJsonOverwrite(res.body, data);
  // An unreadable reply throws, whereas a readable one reporting failure is only logged below.
  if (!read) throw std::runtime_error("GetLocation reply is not a location record: " + read.error);
  // An absent status compares unequal and counts as failure.
  if (data.status == "success") {
    // Copied before the move, so the published record carries the address under both names.
    data.ip = data.query;
    ipAndLocationResult = std::move(data);
  } else {
    engine::Debug::LogError("GetLocation error" + res.body);
  }
}

}  // namespace Quarrow
