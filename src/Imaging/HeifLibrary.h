#pragma once

#include <libheif/heif.h>

// libheif, loaded on first use rather than at start: with its codec libraries it is the largest
// part of what the dynamic loader maps, and only HEIC copies need it. The functions the image
// source calls, under their libheif names.
struct HeifLibrary {
    // Loads the library once, on any thread; none when it or one of its functions is missing,
    // which was said in the log.
    static const HeifLibrary *get();

    decltype(&::heif_check_filetype) heif_check_filetype = nullptr;
    decltype(&::heif_context_alloc) heif_context_alloc = nullptr;
    decltype(&::heif_context_free) heif_context_free = nullptr;
    decltype(&::heif_context_read_from_memory_without_copy)
        heif_context_read_from_memory_without_copy
        = nullptr;
    decltype(&::heif_context_get_primary_image_handle) heif_context_get_primary_image_handle
        = nullptr;
    decltype(&::heif_image_handle_release) heif_image_handle_release = nullptr;
    decltype(&::heif_image_handle_get_width) heif_image_handle_get_width = nullptr;
    decltype(&::heif_image_handle_get_height) heif_image_handle_get_height = nullptr;
    decltype(&::heif_image_handle_has_alpha_channel) heif_image_handle_has_alpha_channel = nullptr;
    decltype(&::heif_decode_image) heif_decode_image = nullptr;
    decltype(&::heif_image_release) heif_image_release = nullptr;
    decltype(&::heif_image_get_plane_readonly) heif_image_get_plane_readonly = nullptr;
    decltype(&::heif_image_get_width) heif_image_get_width = nullptr;
    decltype(&::heif_image_get_height) heif_image_get_height = nullptr;
};
