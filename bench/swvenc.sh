# Ten minutes of a noisy sweep at 48 kHz, against another four-bit ADPCM encoder.
sox -R -n -r 48000 -b 16 -c 1 long.wav synth 600 sine 100-4000 synth 600 pinknoise mix gain -3
peer "sox -e ms-adpcm" "sox long.wav -e ms-adpcm peer.wav"
job "swvenc, ten minutes at 48 kHz" "swvenc long.wav"
