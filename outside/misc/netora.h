#pragma once

#include <cstdint>
#include <vector>

// The mail library: sends mail over SMTP to the configured server, on a thread of its own. Two
// configurations are kept, one for alarm mails and one for the test mail, each with its own result
// callback. Every mail handed over (SMTP_SendEmail or SMTP_Test) gets exactly one callback with its
// outcome, on the library's thread:
//   0  the server took the mail;
//   1  it failed (login refused, receiver refused, no usable configuration, attachment unreadable, ...);
//   2  no connection to the server (name not found, refused, timed out, encryption not offered).
// The text names the outcome; it never holds a password.

// The mail settings, 560 bytes. Texts are UTF-8 and end at their first zero byte or at the end of their
// field, whichever comes first. Receivers: addresses each followed by ";".
struct SMTPMailConfig
{
    char szServer[64];
    int32_t nPort;
    char cFlag;
    char szUser[64];
    char szSender[64];
    char szReceivers[320];
    char szPassword[32];
    char reserved1[3];
    // 0 none, 1 TLS (STARTTLS on the plain port), 2 SSL (TLS from the first byte).
    int32_t nEncryptStyle;
    char reserved2[4];
};
static_assert(sizeof(SMTPMailConfig) == 560, "mail configuration record is 560 bytes");

// One file to attach, 192 bytes: its path, its own file name and the name it is attached under.
struct SMTPAttachment
{
    char szPath[64];
    char szFileName[64];
    char szAttachName[64];
};
static_assert(sizeof(SMTPAttachment) == 192, "attachment record is 192 bytes");

// One mail: subject, body (both UTF-8, zero-terminated) and its attachments.
struct SMTPMail
{
    char szSubject[512];
    char szBody[2048];
    std::vector<SMTPAttachment> vecAttachments;
};

// code: 0 sent, 1 failed, 2 no connection; text: what happened. The result is ignored.
typedef int (*SMTP_MessageCallBack)(int code, const char* text, void* user);

// Starts the library. 0. A second call while started is counted; each needs its SMTP_UnInit.
int SMTP_Init();
// The last call stops the library: mails already handed over are still sent (a transfer still running
// some seconds later is cut off), then the thread ends. 0; -1 when the library was not started.
int SMTP_UnInit();
// Takes a copy of the configuration: test false for alarm mails, true for the test mail. 0; -1 for null.
int SMTP_SetMailConfig(const SMTPMailConfig* config, bool test);
// Registers the callback (null removes it) for alarm mails (test false) or the test mail (test true). 0.
int SMTP_AddMessageCallBack(SMTP_MessageCallBack callback, void* user, bool test);
// Queues a copy of the mail for the alarm-mail configuration. 0; -1 when not started or for null.
int SMTP_SendEmail(const SMTPMail* mail);
// Queues a test mail for the test configuration. 0; -1 when not started.
int SMTP_Test();

// For tests: true between the first SMTP_Init and the matching last SMTP_UnInit.
bool SMTP_IsInitialised();
