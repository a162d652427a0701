# What the windows add to a conversion: the same picture, ten times, with and without them.

pgmnoise -randomseed 1 4096 4096 | pgmtoppm orange | ppmtobmp -bpp 24 >big.bmp 2>/dev/null

exec {display}< <(exec Xvfb -displayfd 1 -screen 0 1280x960x24 -nolisten tcp 2>/dev/null)
server=$!
read -r number <&"$display"
windows="DISPLAY=:$number XDG_CONFIG_HOME='$PWD' XDG_RUNTIME_DIR='$PWD'"

for depth in 8 16; do
  peer "convert_image, 10 times" \
    "for i in \$(seq 10); do convert_image big.bmp peer.pxm $depth; done"
  job "pxmedit's form, 4096 x 4096 to $depth bits" \
    "$windows convert_form big.bmp ours.pxm $depth 10"
  cmp peer.pxm ours.pxm
done

kill "$server"
