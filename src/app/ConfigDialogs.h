// The configuration dialogs: saving or deleting the configuration file (alt-C) and the first-run questions.
#pragma once
#include "core/Station.h"

namespace tavr {

// Places the map cursor on the own station, asks for the extension of the file and writes it there.
void saveConfiguration(Station& s);
// The alt-C dialog: save the configuration or delete its file.
void saveOrDeleteConfiguration(Station& s);
// The questions a station without a configuration file starts with.
void firstRunQuestions(Station& s);

}  // namespace tavr
