# The package checks' reporting: expect(WHAT CONDITION...) reports one check,
# its condition given as if() takes it, and counts a failure in `failures`;
# the check script ends by failing when any did.
set(failures 0)
function(expect what)
  if(${ARGN})
    message(STATUS "ok: ${what}")
  else()
    message(STATUS "FAILED: ${what}")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
  endif()
endfunction()
