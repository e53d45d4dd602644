// Internal to the layer: asking the CUPS server about a queue and handing it a finished job.
#pragma once

#include "Classes.h"

enum class TQueueState {
    Ready,             // the server knows the queue
    Gone,              // the server answers and has no such queue
    ServerUnreachable, // the server does not answer: whether the queue exists is not known
};

struct TQueueCheck {
    TQueueState State = TQueueState::Ready;
    AnsiString Server; // the server asked (a host or a socket)
    AnsiString Detail; // why the server did not answer, in the user's words
};

// Whether Queue can take a job now, asked of the server within a few seconds: Gone when the
// server says it has no such queue; ServerUnreachable when it cannot be reached or does not answer.
TQueueCheck CheckCupsQueue(const AnsiString& Queue);

// What the user is told when a queue cannot take a job (Japanese, naming the queue and, for an
// unreachable server, the server); empty when Check is Ready.
AnsiString QueueProblemText(const AnsiString& Queue, const TQueueCheck& Check);

// Whether the server answers a question within a few seconds; a server that did not a moment
// ago is not asked again (the lists of one dialog wait once). Nothing else is known of a server
// that does not, so the lists that would ask it are left without its queues.
bool CupsServerAnswers();

// The outcome of handing a job to a queue.
struct TJobHandOver {
    int JobId = 0;      // the job's id; 0 when it was not taken
    bool Ended = false; // an end signal came during the hand-over, which stopped there
    TQueueCheck Server; // ServerUnreachable when the server could not be reached or stopped answering
    AnsiString Reason;  // the server's or the system's reason otherwise
};

// Hands the PDF document File to Queue as one job titled Title on paper Media (a paper key of
// the queue), landscape when asked. The window is kept painted meanwhile; the hand-over ends
// when the server takes nothing for a few seconds, or at an end signal, and no job then remains.
TJobHandOver SubmitCupsJob(const AnsiString& Queue, const AnsiString& File, const AnsiString& Title,
                           const AnsiString& Media, bool Landscape);

// A sheet as a queue declares it, portrait, in points: its size, the borders along each edge that
// the printer cannot print on, and which way the queue turns a portrait sheet's coordinates for
// landscape pages (+90 counter-clockwise, -90 clockwise).
struct TCupsSheet {
    double WidthPt = 0, HeightPt = 0;
    double LeftPt = 0, TopPt = 0, RightPt = 0, BottomPt = 0;
    int LandscapeTurn = -90;
};

// The sheet Queue declares for its paper Key: its PPD's page size, imageable area and landscape
// orientation, else its IPP media and their margins; false when the queue declares none of that
// key.
bool CupsSheet(const AnsiString& Queue, const AnsiString& Key, TCupsSheet& Sheet);
