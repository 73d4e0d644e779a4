#include "misc/netora.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include <curl/curl.h>

#include "wkl/dprintlog.h"

namespace {

using Clock = std::chrono::steady_clock;

// A transfer still running this long after the library was told to stop is cut off.
constexpr auto kStopGrace = std::chrono::seconds(5);
constexpr long kConnectTimeoutSeconds = 15;
// A transfer that moves nothing for this long has lost its server.
constexpr long kStallSeconds = 60;

struct Attachment
{
    std::string path;
    std::string name;
};

struct Job
{
    bool test = false;
    bool hasConfig = false;
    SMTPMailConfig config{};
    std::string subject;
    std::string body;
    std::vector<Attachment> attachments;
};

struct Outcome
{
    int code = 1;
    std::string text;
};

struct Callback
{
    SMTP_MessageCallBack function = nullptr;
    void* user = nullptr;
};

struct Library
{
    std::mutex mutex;
    std::condition_variable wake;
    int initCount = 0;
    std::thread worker;
    std::deque<Job> jobs;
    bool stopping = false;
    std::atomic<bool> cutOff{false};
    Clock::time_point stopAt;
    SMTPMailConfig configs[2]{};
    bool hasConfig[2] = {false, false};
    Callback callbacks[2];
};

Library& Lib()
{
    static Library library;
    return library;
}

// A text field of a record: up to its first zero byte or its end.
std::string Field(const char* field, size_t width)
{
    size_t length = 0;
    while (length < width && field[length] != '\0')
        ++length;
    return std::string(field, length);
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string> SplitReceivers(const std::string& text)
{
    std::vector<std::string> receivers;
    std::string current;
    for (char c : text + ";") {
        if (c == ';' || c == ',') {
            const std::string address = Trimmed(current);
            if (!address.empty())
                receivers.push_back(address);
            current.clear();
        } else {
            current += c;
        }
    }
    return receivers;
}

// An address that cannot break out of its header line or its angle brackets.
bool IsPlainAddress(const std::string& address)
{
    return !address.empty() && address.find_first_of("\r\n<>\"") == std::string::npos;
}

std::string Base64(const std::string& data)
{
    static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = (unsigned(uint8_t(data[i])) << 16) | (unsigned(uint8_t(data[i + 1])) << 8) | uint8_t(data[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    if (i < data.size()) {
        unsigned v = unsigned(uint8_t(data[i])) << 16;
        if (i + 1 < data.size())
            v |= unsigned(uint8_t(data[i + 1])) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < data.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Base64 in lines of 76 characters, each ended by CRLF.
std::string Base64Lines(const std::string& data)
{
    const std::string encoded = Base64(data);
    std::string out;
    for (size_t i = 0; i < encoded.size(); i += 76)
        out += encoded.substr(i, 76) + "\r\n";
    return out;
}

bool NeedsEncoding(const std::string& text)
{
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f || c == '"' || c == '\\')
            return true;
    }
    return false;
}

// Header text as UTF-8 encoded words when it is not plain printable ASCII; split at character boundaries
// so that no word exceeds the length mail readers accept.
std::string HeaderText(const std::string& text, bool foldable)
{
    if (!NeedsEncoding(text))
        return text;
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = foldable ? std::min(text.size(), start + 45) : text.size();
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(text.substr(start, end - start)) + "?=";
        start = end;
    }
    return out;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::string DateHeader()
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    const long offset = local.tm_gmtoff / 60;
    char text[64];
    snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday], local.tm_mday,
             months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
             offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text;
}

std::string ContentTypeOf(const std::string& name)
{
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "jpg" || extension == "jpeg")
        return "image/jpeg";
    if (extension == "png")
        return "image/png";
    if (extension == "bmp")
        return "image/bmp";
    return "application/octet-stream";
}

bool ReadFile(const std::string& path, std::string* data)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    data->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

std::string RandomToken()
{
    std::random_device device;
    char text[40];
    snprintf(text, sizeof text, "%08x%08x%08x", device(), device(), device());
    return text;
}

// The whole message as the server receives it. Attachments that cannot be read are left out and named
// in `missing`.
std::string ComposeMessage(const Job& job, const std::string& sender, const std::vector<std::string>& receivers,
                           std::string* missing)
{
    std::string to;
    for (const std::string& receiver : receivers)
        to += (to.empty() ? "" : ", ") + receiver;
    const std::string token = RandomToken();
    const size_t at = sender.find('@');
    const std::string domain = at == std::string::npos ? std::string("localhost") : sender.substr(at + 1);

    std::string message;
    message += "Date: " + DateHeader() + "\r\n";
    message += "From: <" + sender + ">\r\n";
    message += "To: " + to + "\r\n";
    message += "Subject: " + HeaderText(job.subject, true) + "\r\n";
    message += "Message-ID: <" + token + "@" + domain + ">\r\n";
    message += "MIME-Version: 1.0\r\n";
    const std::string text = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                             Base64Lines(WithCrLf(job.body));
    if (job.attachments.empty())
        return message + text;

    const std::string boundary = "=_mail_" + token;
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    message += "--" + boundary + "\r\n" + text;
    for (const Attachment& attachment : job.attachments) {
        std::string data;
        if (!ReadFile(attachment.path, &data)) {
            *missing += (missing->empty() ? "" : ", ") + attachment.name;
            continue;
        }
        const std::string name = HeaderText(attachment.name, false);
        message += "--" + boundary + "\r\n";
        message += "Content-Type: " + ContentTypeOf(attachment.name) + "; name=\"" + name + "\"\r\n";
        message += "Content-Transfer-Encoding: base64\r\n";
        message += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        message += Base64Lines(data);
    }
    message += "--" + boundary + "--\r\n";
    return message;
}

struct Upload
{
    const std::string* data = nullptr;
    size_t position = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const size_t room = size * count;
    const size_t left = upload->data->size() - upload->position;
    const size_t n = std::min(room, left);
    std::memcpy(buffer, upload->data->data() + upload->position, n);
    upload->position += n;
    return n;
}

int CutOffWhenStopping(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return Lib().cutOff.load() ? 1 : 0;
}

Outcome Deliver(const Job& job)
{
    if (!job.hasConfig)
        return {1, "no mail configuration was given"};
    const SMTPMailConfig& config = job.config;
    const std::string server = Trimmed(Field(config.szServer, sizeof config.szServer));
    const std::string user = Field(config.szUser, sizeof config.szUser);
    const std::string password = Field(config.szPassword, sizeof config.szPassword);
    const std::string sender = Trimmed(Field(config.szSender, sizeof config.szSender));
    const std::vector<std::string> receivers = SplitReceivers(Field(config.szReceivers, sizeof config.szReceivers));
    if (server.empty())
        return {1, "no SMTP server is configured"};
    if (server.find_first_of("/?#@ \r\n") != std::string::npos)
        return {1, "the SMTP server name is not valid"};
    if (!IsPlainAddress(sender))
        return {1, "the sender address is missing or not valid"};
    if (receivers.empty())
        return {1, "no receiver is configured"};
    for (const std::string& receiver : receivers) {
        if (!IsPlainAddress(receiver))
            return {1, "a receiver address is not valid"};
    }
    const int style = config.nEncryptStyle;
    int port = config.nPort;
    if (port <= 0 || port > 65535)
        port = style == 2 ? 465 : 25;

    std::string missing;
    const std::string message = ComposeMessage(job, sender, receivers, &missing);

    CURL* curl = curl_easy_init();
    if (!curl)
        return {1, "the mail transfer could not be prepared"};
    char error[CURL_ERROR_SIZE] = {};
    const std::string url = std::string(style == 2 ? "smtps://" : "smtp://") + server + ":" + std::to_string(port);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CutOffWhenStopping);
    // The farewell (QUIT) is then said inside the transfer, where the stall rule and the stop's cut-off
    // hold. Said when the handle is cleaned up, it waits up to two minutes for a server that does not
    // answer, and holds the client's exit that long.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // TLS asked for is TLS or nothing: never fall back to sending the login in the clear.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(style == 1 || style == 2 ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    if (!user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    }
    const std::string from = "<" + sender + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* rcpt = nullptr;
    for (const std::string& receiver : receivers)
        rcpt = curl_slist_append(rcpt, ("<" + receiver + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    Upload upload{&message, 0};
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &ReadUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);

    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);

    const std::string detail = error[0] ? std::string(error) : std::string(curl_easy_strerror(result));
    switch (result) {
    case CURLE_OK: {
        std::string text = "the mail was sent to " + std::to_string(receivers.size()) + " receiver(s)";
        if (!missing.empty())
            text += "; attachments that could not be read were left out: " + missing;
        return {0, text};
    }
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return {2, "no connection to the server: " + detail};
    case CURLE_LOGIN_DENIED:
        return {1, "the server refused the login: " + detail};
    case CURLE_ABORTED_BY_CALLBACK:
        return {1, "the mail was cut off while the mail library stopped"};
    default:
        return {1, "the mail was not sent: " + detail};
    }
}

void Run()
{
    Library& lib = Lib();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(lib.mutex);
            lib.wake.wait(lock, [&] { return !lib.jobs.empty() || lib.stopping; });
            if (lib.jobs.empty())
                return;
            job = std::move(lib.jobs.front());
            lib.jobs.pop_front();
        }
        const Outcome outcome = Deliver(job);
        const std::string server = Field(job.config.szServer, sizeof job.config.szServer);
        WKL_LOG(outcome.code == 0 ? 4 : 6, "%s mail via %s:%d: %s", job.test ? "Test" : "Alarm", server.c_str(),
                int(job.config.nPort), outcome.text.c_str());
        Callback callback;
        {
            std::lock_guard<std::mutex> lock(lib.mutex);
            callback = lib.callbacks[job.test ? 1 : 0];
        }
        if (callback.function)
            callback.function(outcome.code, outcome.text.c_str(), callback.user);
    }
}

void Enqueue(Job job)
{
    Library& lib = Lib();
    {
        std::lock_guard<std::mutex> lock(lib.mutex);
        const int slot = job.test ? 1 : 0;
        job.hasConfig = lib.hasConfig[slot];
        if (job.hasConfig)
            job.config = lib.configs[slot];
        lib.jobs.push_back(std::move(job));
    }
    lib.wake.notify_one();
}

} // namespace

int SMTP_Init()
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    if (lib.initCount++ == 0) {
        lib.stopping = false;
        lib.cutOff = false;
        lib.worker = std::thread(&Run);
    }
    return 0;
}

int SMTP_UnInit()
{
    Library& lib = Lib();
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(lib.mutex);
        if (lib.initCount == 0)
            return -1;
        if (--lib.initCount > 0)
            return 0;
        lib.stopping = true;
        lib.stopAt = Clock::now();
        worker = std::move(lib.worker);
    }
    lib.wake.notify_all();
    // Mails handed over are still sent; one that hangs is cut off after a grace period.
    std::atomic<bool> joined{false};
    std::thread watchdog([&] {
        while (!joined.load()) {
            if (Clock::now() - lib.stopAt > kStopGrace)
                lib.cutOff = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    worker.join();
    joined = true;
    watchdog.join();
    std::lock_guard<std::mutex> lock(lib.mutex);
    lib.jobs.clear();
    lib.hasConfig[0] = lib.hasConfig[1] = false;
    std::memset(lib.configs, 0, sizeof lib.configs);
    lib.callbacks[0] = lib.callbacks[1] = Callback();
    return 0;
}

bool SMTP_IsInitialised()
{
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    return lib.initCount > 0;
}

int SMTP_SetMailConfig(const SMTPMailConfig* config, bool test)
{
    if (!config)
        return -1;
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    lib.configs[test ? 1 : 0] = *config;
    lib.hasConfig[test ? 1 : 0] = true;
    return 0;
}

int SMTP_AddMessageCallBack(SMTP_MessageCallBack callback, void* user, bool test)
{
    Library& lib = Lib();
    std::lock_guard<std::mutex> lock(lib.mutex);
    lib.callbacks[test ? 1 : 0] = Callback{callback, user};
    return 0;
}

int SMTP_SendEmail(const SMTPMail* mail)
{
    if (!mail || !SMTP_IsInitialised())
        return -1;
    Job job;
    job.subject = Field(mail->szSubject, sizeof mail->szSubject);
    job.body = Field(mail->szBody, sizeof mail->szBody);
    for (const SMTPAttachment& attachment : mail->vecAttachments) {
        std::string name = Field(attachment.szAttachName, sizeof attachment.szAttachName);
        if (name.empty())
            name = Field(attachment.szFileName, sizeof attachment.szFileName);
        job.attachments.push_back({Field(attachment.szPath, sizeof attachment.szPath), name});
    }
    Enqueue(std::move(job));
    return 0;
}

int SMTP_Test()
{
    if (!SMTP_IsInitialised())
        return -1;
    Job job;
    job.test = true;
    job.subject = "Mail settings test";
    job.body = "This mail was sent to check the mail settings of the alarm client.\n";
    Enqueue(std::move(job));
    return 0;
}
