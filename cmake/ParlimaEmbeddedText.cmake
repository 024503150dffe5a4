# SPDX-License-Identifier: GPL-3.0-or-later
# Built-in tables are text files in the source tree, compiled into the library that reads them: no
# file is opened at run time, so the built-in cards and grammar are there even without the data
# folder. parlima_embed_text(TARGET FUNCTION FILE) adds to TARGET a source that defines
# `QStringView parlima::FUNCTION()` returning FILE's UTF-8 text; the header that declares it lives
# beside the code that reads it.
function(parlima_embed_text target function file)
    get_filename_component(source ${file} ABSOLUTE)
    file(READ ${source} text)
    string(FIND "${text}" ")parlima_text\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file} holds the literal's closing delimiter")
    endif()
    # file(CONFIGURE) would replace an @name@ inside the text.
    if(text MATCHES "@[A-Za-z_0-9]+@")
        message(FATAL_ERROR "${file} holds @name@, which the embedding would replace")
    endif()
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/embedded_text/${function}.cpp)
    file(CONFIGURE OUTPUT ${generated} CONTENT
"// Generated from ${file} by parlima_embed_text; edit the text file, not this one.
#include <QStringView>

namespace parlima {

QStringView ${function}()
{
    return QStringView(uR\"parlima_text(@text@)parlima_text\");
}

} // namespace parlima
" @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    target_sources(${target} PRIVATE ${generated})
endfunction()
