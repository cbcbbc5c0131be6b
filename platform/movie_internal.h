// What platform/movie.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include platform/movie.h alone.
#pragma once
#include "platform/movie.h"

// The temporary file an open movie is being written to.
std::string PLAT_movie_temp_path(const plat_movie_struct* movie);
