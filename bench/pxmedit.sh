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

# What an execute costs when many documents are open: names that no file has, beside the documents,
# sent to a pxmedit that shows all 500 of them and to one that shows a single one.
mkdir docs
pgmnoise -randomseed 1 16 16 | pgmtoppm orange | ppmtobmp -bpp 24 >docs/d000.bmp 2>/dev/null
for i in $(seq -w 1 499); do cp docs/d000.bmp "docs/d$i.bmp"; done
printf '[open(%s)]' "$PWD/docs/d000.bmp" >one.txt
printf '[open(%s)]' "$(printf "$PWD/docs/%s " $(ls docs))" >all.txt
printf '[open(%s)]' "$(for i in $(seq 300); do printf "$PWD/docs/m%03d.pxm " "$i"; done)" >missing.txt
instances=()
for documents in one all; do
  mkdir -m 700 "run-$documents"
  eval "$windows XDG_RUNTIME_DIR='$PWD/run-$documents' pxmedit &"
  instances+=($!)
  # A Return sends the greeting away, and the documents open once it has gone.
  until [[ -S run-$documents/quorvex/pxmedit &&
    $(dde_execute "run-$documents/quorvex" "$documents.txt") == ok ]]; do
    for window in $(DISPLAY=:$number xdotool search --onlyvisible --name '^PXM utility$'); do
      DISPLAY=:$number xdotool windowfocus --sync "$window" key Return
    done
    sleep 0.2
  done
done

# No other program does this: the two times are the figures.
peer
job "pxmedit, 300 missing files, 1 document" "dde_execute run-one/quorvex missing.txt"
job "pxmedit, 300 missing files, 500 documents" "dde_execute run-all/quorvex missing.txt"

kill "${instances[@]}"
kill "$server"
