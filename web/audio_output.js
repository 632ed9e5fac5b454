// The page's sound output (engine/audio/WebAudioOutput.cpp): an AudioWorklet that plays the
// blocks the game mixes, interleaved stereo, and tells the page how many frames it has played,
// so that the game mixes only what keeps it a little ahead. While the page's sound is suspended
// (before the first touch, in a hidden tab) nothing is played, so nothing more is mixed.
mergeInto(LibraryManager.library, {
  $pbAudio: { context: null, node: null, sent: 0, played: 0 },

  pb_audio_open__deps: ['$pbAudio'],
  pb_audio_open: function (sampleRate) {
    const AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return 0;
    let context;
    try {
      context = new AudioContextType({ sampleRate: sampleRate, latencyHint: 'interactive' });
    } catch (error) {
      return 0;
    }
    // No worklets outside a secure context (a page not served over HTTPS or from this machine).
    if (!context.audioWorklet || context.sampleRate !== sampleRate) {
      context.close();
      return 0;
    }
    const processor = `
      class PawbridgeOutput extends AudioWorkletProcessor {
        constructor() {
          super();
          this.blocks = [];
          this.at = 0;  // frames of blocks[0] played
          this.played = 0;
          this.told = 0;
          this.port.onmessage = (event) => this.blocks.push(event.data);
        }
        process(inputs, outputs) {
          const [left, right] = outputs[0];
          let i = 0;
          while (i < left.length && this.blocks.length) {
            const block = this.blocks[0];
            const n = Math.min(left.length - i, block.length / 2 - this.at);
            for (let k = 0; k < n; ++k) {
              left[i + k] = block[2 * (this.at + k)];
              right[i + k] = block[2 * (this.at + k) + 1];
            }
            i += n;
            this.at += n;
            if (2 * this.at >= block.length) { this.blocks.shift(); this.at = 0; }
          }
          left.fill(0, i);
          right.fill(0, i);
          this.played += i;
          if (this.played - this.told >= 512 || (i && !this.blocks.length)) {
            this.port.postMessage(this.played);
            this.told = this.played;
          }
          return true;
        }
      }
      registerProcessor('pawbridge-output', PawbridgeOutput);`;
    const url = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
    pbAudio.context = context;
    pbAudio.sent = 0;
    pbAudio.played = 0;
    context.audioWorklet.addModule(url).then(() => {
      URL.revokeObjectURL(url);
      if (pbAudio.context !== context) return;  // closed meanwhile
      const node = new AudioWorkletNode(context, 'pawbridge-output',
                                        { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
      node.port.onmessage = (event) => { pbAudio.played = event.data; };
      node.connect(context.destination);
      pbAudio.node = node;
    }).catch((error) => console.warn('pawbridge: no sound:', error));
    // The page resumes the sound on the first touch and suspends it while hidden (web/shell.html).
    if (typeof autoResumeAudioContext === 'function') autoResumeAudioContext(context);
    return 1;
  },

  pb_audio_wanted__deps: ['$pbAudio'],
  pb_audio_wanted: function (aheadFrames) {
    if (!pbAudio.node || pbAudio.context.state !== 'running') return 0;
    return Math.max(0, aheadFrames - (pbAudio.sent - pbAudio.played));
  },

  pb_audio_play__deps: ['$pbAudio'],
  pb_audio_play: function (samples, frames) {
    if (!pbAudio.node) return;
    const block = HEAPF32.slice(samples >> 2, (samples >> 2) + 2 * frames);
    pbAudio.node.port.postMessage(block, [block.buffer]);
    pbAudio.sent += frames;
  },

  pb_audio_close__deps: ['$pbAudio'],
  pb_audio_close: function () {
    if (pbAudio.node) pbAudio.node.disconnect();
    if (pbAudio.context) pbAudio.context.close();
    pbAudio.context = null;
    pbAudio.node = null;
  },
});
