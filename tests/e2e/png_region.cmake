# Shared by the window tests: png_region(FILE LEFT TOP WIDTH HEIGHT OUT) runs png_probe on a screenshot
# and sets OUT to its JSON line (pixel classes inside the region, counted from the top-left corner);
# a picture that cannot be read fails the test.
function(png_region shot left top w h out_var)
  execute_process(COMMAND ${PNG_PROBE} ${shot} ${left} ${top} ${w} ${h}
    RESULT_VARIABLE rc OUTPUT_VARIABLE p ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${shot} cannot be read: ${e}")
  endif()
  set(${out_var} "${p}" PARENT_SCOPE)
endfunction()

# png_expect_window_picture(PROBE WIDTH HEIGHT): the probed screenshot is the window's size and not one
# flat colour (50 colours or more); fails the test saying which.
function(png_expect_window_picture probe width height)
  string(JSON png_width GET "${probe}" width)
  string(JSON png_height GET "${probe}" height)
  string(JSON colors GET "${probe}" colors)
  if(NOT png_width EQUAL width OR NOT png_height EQUAL height)
    message(FATAL_ERROR "screenshot is ${png_width}x${png_height}, the window ${width}x${height}")
  endif()
  if(colors LESS 50)
    message(FATAL_ERROR "screenshot has only ${colors} colours: ${probe}")
  endif()
endfunction()
