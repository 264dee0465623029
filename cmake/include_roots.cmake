# The headers of a library of src/ are included as "folder/name.h" through an
# include root of the library's own in the build tree, which links to the
# library's folder (or file) and to nothing else. A library, a test or a
# program then sees the headers of the libraries it links and no others, so
# that an include of a folder it does not depend on fails to build.
function(kwe_include_root target path)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET path PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
