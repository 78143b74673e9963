// Under node there is no page: what the form posts to it is dropped.
globalThis.postMessage = () => {};
