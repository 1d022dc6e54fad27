#include "tx/Tx.h"

namespace tavr {

// Filled in with the messages.
void hourlyMailTick(Station&) {}
int messageWindowLines(const Station&) { return 0; }
void sendMessage(Station&) {}
void showMessages(Station&) {}
void eraseOutgoing(Station&) {}
void killIncoming(Station&) {}
void readMail(Station&) {}
void decodeMessage(Station&, std::string_view, int, std::string_view) {}

}  // namespace tavr
