// Terminal input bytes to key and mouse events: the escape sequences of xterm, tmux and the
// Linux console, whatever the terminfo entry says, and the xterm mouse protocols.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/tv/event.h"

namespace tv {

struct TDecodedInput {
  std::vector<TEvent> Events;
  std::size_t Consumed = 0;  // bytes used; the rest may be the start of a sequence
};

// Decodes as much as it can. Without final, a sequence that may still be incomplete (a lone
// ESC among them) is left for later; with final (nothing more came in time) ESC is Esc.
// Mouse events carry screen cells counted from 0.
TDecodedInput DecodeTerminalInput(std::string_view bytes, bool final);

}  // namespace tv
