#pragma once

#include <cstdint>

#include "model/question.h"

namespace kwe {

// The question being edited, with the editor's own state around it.
struct Workspace {
    Question question;
    // The bank slot the question belongs to, 0..9.
    int16_t CurrentQuestion = 0;
    // The first corner of a room being drawn; RoomStartX is 0 when none is
    // pending. It outlives switches of questions and opening a file.
    int16_t RoomStartX = 0;
    int16_t RoomStartY = 0;
};

} // namespace kwe
