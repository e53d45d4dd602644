// Internal to the layer: one connection to the print server on which no wait is unbounded. A
// server that stops answering (stalled, not stopped) would otherwise hold the one UI thread for
// as long as libcups' own timeouts and retries last, minutes.
#pragma once

#include "Classes.h"

#include <chrono>

typedef struct _http_s http_t;
typedef struct _ipp_s ipp_t;

class TCupsConnection {
  public:
    // IdleSeconds: how long the server may go without taking or giving anything. KeepWindowAlive:
    // while waiting, the window's waiting events other than input are handled (paints) and an
    // end signal ends the wait.
    TCupsConnection(double IdleSeconds, bool KeepWindowAlive);
    ~TCupsConnection();
    TCupsConnection(const TCupsConnection&) = delete;
    TCupsConnection& operator=(const TCupsConnection&) = delete;

    // Connects to the server; false with Cause set when it cannot be reached.
    bool Open();
    // Sends Request (which it frees) to Resource, followed by the whole of the open file
    // Document when there is one (-1: none), and reads the server's answer: nullptr when there
    // is none (cupsLastError tells the server's status; TimedOut, Ended and Cause the rest).
    ipp_t* Exchange(ipp_t* Request, const char* Resource, int Document = -1);

    bool TimedOut() const { return timedOut_; }
    bool Ended() const { return ended_; } // an end signal came while waiting
    // Why the server could not be reached or did not answer, in the user's words; empty when
    // the exchange failed otherwise.
    AnsiString Cause() const;

  private:
    static int OnWait(http_t* Http, void* Self);
    // The server took or gave something: the idle bound starts again.
    void Progress();
    // Between the steps of a long exchange: handles the window's events when it is kept alive;
    // false when the exchange must end (the bound passed or an end signal came).
    bool Continue();
    // Writes the file Fd after the request; false when the server stopped taking it.
    bool SendDocument(int Fd);

    double idleSeconds_;
    bool keepWindowAlive_;
    http_t* http_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    bool timedOut_ = false, ended_ = false;
    int connectError_ = 0;
};

// How long a question to the server (is the queue there, which queues are there) may wait.
constexpr double CupsQuestionSeconds = 4;
// How long the hand-over of a job may go without the server taking any of it, or answering once
// it has all of it.
constexpr double CupsHandOverIdleSeconds = 10;

// Why a fresh connection to the server cannot be made, in the user's words; empty when it can.
AnsiString CupsReachCause(double Seconds);
// The server's name as the user knows it (a host or a socket).
AnsiString CupsServerName();

// While it lives, libcups on this thread reaches no server: the toolkit's own questions (which
// printer is the default, for a PDF printer that needs none) fail at once instead of waiting on
// a server that may not answer.
class TCupsCutOff {
  public:
    TCupsCutOff();
    ~TCupsCutOff();
    TCupsCutOff(const TCupsCutOff&) = delete;
    TCupsCutOff& operator=(const TCupsCutOff&) = delete;

  private:
    AnsiString server_;
};
